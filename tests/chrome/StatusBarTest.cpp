// The status strip: its painting read back from an off-screen bitmap, and SetStatusText painting
// (or not) on a real window.
#include "chrome/Bars.h"
#include "chrome/Skin.h"
#include "chrome/StatusBar.h"
#include "tests/chrome/SkinCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace gp = Gdiplus;

namespace {

const COLORREF Poison = RGB(1, 2, 3);
const COLORREF Marker = RGB(250, 0, 250);

// Restores the layout's visibility flags and the strip's attachment and text after a test.
class StatusStrip : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartGraphics());
        LoadSkin();
        savedShown_ = StatusBarShown;
        savedHeight_ = StatusBarHeight;
        StatusBarShown = true;
        StatusBarHeight = 22;
        AttachStatusBar(nullptr);
        SetStatusText(L"");
    }
    void TearDown() override {
        AttachStatusBar(nullptr);
        SetStatusText(L"");
        StatusBarShown = savedShown_;
        StatusBarHeight = savedHeight_;
    }

    // The strip as it must look with `text`: the gradient, then the text 2 pixels in and 1 down,
    // black, no prefix processing, vertically centred.
    static void DrawExpected(TSkinCanvas& canvas, const RECT& band, const std::wstring& text) {
        {
            TGraphics graphics(canvas.Dc());
            DrawStretched(graphics, BgStatusBarImage, band);
        }
        RECT textRect = {band.left + 2, band.top + 1, band.right, band.bottom};
        HGDIOBJ previous = SelectObject(canvas.Dc(), SkinFont);
        SetBkMode(canvas.Dc(), TRANSPARENT);
        SetTextColor(canvas.Dc(), RGB(0, 0, 0));
        DrawTextW(canvas.Dc(), text.c_str(), -1, &textRect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
        SelectObject(canvas.Dc(), previous);
    }

    // Pixels of `canvas` inside `band` that differ from the plain gradient: the text's ink.
    static RECT InkBounds(const TSkinCanvas& canvas, const RECT& band) {
        TSkinCanvas plain(canvas.Width(), canvas.Height());
        plain.Fill(Poison);
        DrawExpected(plain, band, L"");
        RECT ink = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x)
                if (!NearColor(canvas.Pixel(x, y), plain.Pixel(x, y), 24)) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        return ink;
    }

    // Attaches the strip to a test window standing for the main window; returns the band.
    static RECT AttachTo(const TSkinTestWindow& window) {
        AttachStatusBar(window.Handle());
        RECT client;
        GetClientRect(window.Handle(), &client);
        return StatusBarBand(client);
    }

    // The band of what a window shows is exactly the strip with `text`.
    static void ExpectBandShows(const TSkinCanvas& shown, const RECT& band, const std::wstring& text) {
        TSkinCanvas expected(shown.Width(), shown.Height());
        expected.Fill(Poison);
        DrawExpected(expected, band, text);
        for (int y = band.top; y < band.bottom; ++y)
            for (int x = band.left; x < band.right; ++x)
                ASSERT_EQ(expected.Pixel(x, y), shown.Pixel(x, y)) << "at " << x << ", " << y;
    }

    static bool SameImage(const TSkinCanvas& a, const TSkinCanvas& b) {
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
        return true;
    }

private:
    bool savedShown_ = true;
    int savedHeight_ = 0;
};

} // namespace

TEST_F(StatusStrip, BandIsTheBottomOfTheClientArea) {
    RECT band = StatusBarBand({0, 0, 640, 480});
    EXPECT_EQ(0, band.left);
    EXPECT_EQ(480 - 22, band.top);
    EXPECT_EQ(640, band.right);
    EXPECT_EQ(480, band.bottom);
}

TEST_F(StatusStrip, PaintsGradientAndTextInTheBand) {
    const std::wstring text = L"\x5B8C\x6210 &Done"; // 完成: the ampersand shows as itself
    SetStatusText(text);
    TSkinCanvas canvas(220, 40);
    canvas.Fill(Poison);
    RECT band = {0, 18, 220, 40};
    PaintStatusBar(canvas.Dc(), band);

    TSkinCanvas expected(220, 40);
    expected.Fill(Poison);
    DrawExpected(expected, band, text);
    EXPECT_TRUE(SameImage(expected, canvas));

    RECT ink = InkBounds(canvas, band);
    ASSERT_LT(ink.left, ink.right) << "no text drawn";
    EXPECT_GE(ink.left, 2);
    EXPECT_LE(ink.left, 5);
    // Centred in the band below its first row (19 .. 39): as much room above as below, give or take.
    int above = ink.top - (band.top + 1);
    int below = band.bottom - ink.bottom;
    EXPECT_LE(std::abs(above - below), 3) << above << " above, " << below << " below";
    for (int x = 0; x < canvas.Width(); ++x)
        ASSERT_EQ(Poison, canvas.Pixel(x, band.top - 1)) << "drawn above";
}

TEST_F(StatusStrip, WithoutItsImageTheBandIsFilledWithTheSkinBrush) {
    gp::GpImage* saved = BgStatusBarImage;
    BgStatusBarImage = nullptr;
    TSkinCanvas canvas(100, 22);
    canvas.Fill(Poison);
    PaintStatusBar(canvas.Dc(), {0, 0, 100, 22});
    BgStatusBarImage = saved;
    EXPECT_EQ(100 * 22, canvas.Count(RGB(204, 204, 204)));
}

TEST_F(StatusStrip, SameTextTwicePaintsOnce) {
    TSkinTestWindow window(640, 700, 240, 50);
    RECT band = AttachTo(window);
    TSkinCanvas shown(240, 50);

    SetStatusText(L"Loading");
    window.CopyTo(shown);
    RECT ink = InkBounds(shown, band);
    EXPECT_LT(ink.left, ink.right) << "the first text was not painted";

    window.FillClient(band, Marker);
    SetStatusText(L"Loading");
    window.CopyTo(shown);
    EXPECT_EQ(240 * 22, shown.Count(Marker)) << "the same text was painted again";

    SetStatusText(L"Done");
    window.CopyTo(shown);
    EXPECT_EQ(0, shown.Count(Marker)) << "a new text was not painted";
    ExpectBandShows(shown, band, L"Done");
}

TEST_F(StatusStrip, HiddenStripStoresTheTextAndShowsItLater) {
    TSkinTestWindow window(640, 640, 240, 50);
    RECT band = AttachTo(window);
    window.FillClient({0, 0, 240, 50}, Marker);

    StatusBarShown = false;
    SetStatusText(L"Hidden meanwhile");
    TSkinCanvas shown(240, 50);
    window.CopyTo(shown);
    EXPECT_EQ(240 * 50, shown.Count(Marker)) << "drawn while hidden";
    EXPECT_EQ(L"Hidden meanwhile", StatusText());

    // Shown again: the main window's next erase paints the band with the last text.
    StatusBarShown = true;
    HDC dc = GetDC(window.Handle());
    PaintStatusBar(dc, band);
    ReleaseDC(window.Handle(), dc);
    window.CopyTo(shown);
    ExpectBandShows(shown, band, L"Hidden meanwhile");
}
