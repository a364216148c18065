/*
 * Turns command numbers into values by position: the number minus the first of its range is the
 * index into a table, or the level itself for text sizes. These lookups do not check the range, so
 * the caller must. AutoRefreshCommand goes the other way by searching its range.
 */
#include "shell/CommandTables.h"

#include <mshtmdid.h>
#include <iterator>

namespace {

constexpr int AutoRefreshIntervals[] = {0, 30, 60, 120, 300};
constexpr int ZoomPercents[] = {75, 100, 125, 150};
constexpr int TextSizeLevels = 5;
// Entries follow the command numbers from ShowImages to RunActiveX; the asserts below check the
// count, not the order.
constexpr TContentControl ContentControls[] = {
    {DLCTL_DLIMAGES, true}, {DLCTL_BGSOUNDS, true},           {DLCTL_NO_SCRIPTS, false},
    {DLCTL_NO_JAVA, false}, {DLCTL_NO_RUNACTIVEXCTLS, false},
};

static_assert(std::size(AutoRefreshIntervals) == Command::LastAutoRefresh - Command::FirstAutoRefresh + 1,
              "one interval per auto-refresh command");
static_assert(std::size(ZoomPercents) == Command::LastZoom - Command::FirstZoom + 1, "one zoom per zoom command");
static_assert(TextSizeLevels == Command::LastTextSize - Command::FirstTextSize + 1, "one level per text size command");
static_assert(std::size(ContentControls) == Command::RunActiveX - Command::ShowImages + 1,
              "one flag per content command");

} // namespace

int AutoRefreshSeconds(WORD command) {
    return AutoRefreshIntervals[command - Command::FirstAutoRefresh];
}

// 60 is the third interval and gives FirstAutoRefresh + 2; 45 is not in the table and gives
// CustomAutoRefresh.
WORD AutoRefreshCommand(int seconds) {
    for (WORD command = Command::FirstAutoRefresh; command <= Command::LastAutoRefresh; ++command)
        if (AutoRefreshSeconds(command) == seconds) return command;
    return Command::CustomAutoRefresh;
}

int ZoomPercent(WORD command) {
    return ZoomPercents[command - Command::FirstZoom];
}

int TextSizeOfCommand(WORD command) {
    return command - Command::FirstTextSize;
}

const TContentControl& ContentControl(WORD command) {
    return ContentControls[command - Command::ShowImages];
}
