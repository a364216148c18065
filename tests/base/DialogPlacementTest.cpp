// Where the program's modal windows open: centred on the owner, kept inside the work area.
#include "base/DialogPlacement.h"

#include <gtest/gtest.h>

namespace {

// Runs KeptInWorkArea over a position, a size and a work area and compares the corner it returns.
// A window that sticks out is pushed back by the overhang: at x 700 and 500 wide it would end at
// 1200, so it moves to 1024 - 500 = 524. When it is wider than the area that sum is negative (1024
// - 1200 = -176), and the left edge wins.
TEST(DialogPlacement, APositionPastAWorkAreaEdgeMovesInsideAndALargerWindowKeepsItsTopLeftInside) {
    const RECT work = {0, 0, 1024, 740};
    const struct {
        const char* label;
        POINT position;
        SIZE size;
        POINT expected;
    } cases[] = {
        {"inside: unchanged", {100, 50}, {500, 400}, {100, 50}},
        {"above the top", {100, -16}, {500, 551}, {100, 0}},
        {"left of the left edge", {-40, 100}, {500, 400}, {0, 100}},
        {"past the right edge", {700, 100}, {500, 400}, {524, 100}},
        {"past the bottom", {100, 600}, {500, 400}, {100, 340}},
        {"larger than the work area", {-100, -100}, {1200, 900}, {0, 0}},
        {"larger and past the far edges", {300, 300}, {1200, 900}, {0, 0}},
    };
    for (const auto& row : cases) {
        const POINT kept = KeptInWorkArea(row.position, row.size, work);
        EXPECT_EQ(row.expected.x, kept.x) << row.label;
        EXPECT_EQ(row.expected.y, kept.y) << row.label;
    }
    // Limits come from the rectangle's own edges; clamping to 0 would put the window on the other
    // monitor.
    const RECT offset = {-1280, 20, 0, 1044}; // a second monitor left of the first
    const POINT kept = KeptInWorkArea({-1400, 0}, {500, 400}, offset);
    EXPECT_EQ(-1280, kept.x);
    EXPECT_EQ(20, kept.y);
}

} // namespace
