// Sprites against the GDI+ drawing they stand in for: each piece of skin drawn through a sprite
// must give exactly the pixels of the same piece drawn through GDI+, over more than one background,
// so that the tab bar looks the same whichever way it was painted.
#include "BarsTestSupport.h"

#include "chrome/ImageSize.h"
#include "chrome/Skin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int CanvasWidth = 260;
constexpr int CanvasHeight = 30;

// Draws the same piece both ways over the same background and gives the box where they differ.
RECT Compare(COLORREF background, const std::function<void(Gdiplus::GpGraphics*)>& throughGdiPlus,
             const std::function<void(HDC)>& throughSprite) {
    TSkinCanvas expected(CanvasWidth, CanvasHeight), actual(CanvasWidth, CanvasHeight);
    expected.Fill(background);
    actual.Fill(background);
    {
        TGraphics graphics(expected.Dc());
        throughGdiPlus(graphics);
    }
    throughSprite(actual.Dc());
    GdiFlush();
    return DifferingPixels(expected, actual);
}

const COLORREF Backgrounds[] = {RGB(255, 0, 255), RGB(30, 120, 200), RGB(250, 250, 250)};

std::string Where(const RECT& box) {
    return "differs in " + std::to_string(box.left) + ".." + std::to_string(box.right) + " x " +
           std::to_string(box.top) + ".." + std::to_string(box.bottom);
}

} // namespace

TEST(SkinSpriteTest, TabBackgroundsMatchTheirGdiPlusDrawing) {
    EnsureSkinLoaded();
    const char* looks[] = {"normal", "active", "hot"};
    // Wide tabs, the 16- and 22-pixel buttons, and tabs so narrow that their caps overlap.
    for (int width : {200, 160, 22, 16, 9, 8, 4, 1}) {
        for (int look = TabLookNormal; look <= TabLookHot; ++look) {
            auto sprite = TabBackgroundSprite(static_cast<TTabLook>(look), width, CanvasHeight);
            for (COLORREF background : Backgrounds) {
                RECT box = Compare(
                    background,
                    [&](Gdiplus::GpGraphics* graphics) {
                        DrawTabBackground(graphics, static_cast<TTabLook>(look), 20, 0, 20 + width, CanvasHeight);
                    },
                    [&](HDC dc) { sprite->Draw(dc, 20 - 1, 0); });
                EXPECT_TRUE(IsRectEmpty(&box)) << looks[look] << " tab of " << width << ": " << Where(box);
            }
        }
    }
}

TEST(SkinSpriteTest, AtlasCellsAndStretchedStripsMatchTheirGdiPlusDrawing) {
    EnsureSkinLoaded();
    struct Row {
        const char* label;
        Gdiplus::GpImage* image;
        int sourceX, width, height;
    } cells[] = {
        {"tab-list arrow", IcoTabBarImage, 0, 16, 16},
        {"new-tab page", IcoTabBarImage, 16, 16, 16},
        {"close button, normal", TabCloseImage, 0, 17, 16},
        {"close button, hot", TabCloseImage, 17, 17, 16},
        {"close button, pressed", TabCloseImage, 34, 17, 16},
    };
    for (const Row& row : cells) {
        auto sprite = ImagePartSprite(row.image, row.sourceX, 0, row.width, row.height);
        for (COLORREF background : Backgrounds) {
            RECT box = Compare(
                background,
                [&](Gdiplus::GpGraphics* graphics) {
                    DrawImagePart(graphics, row.image, 31, 7, row.width, row.height, row.sourceX, 0, row.width,
                                  row.height);
                },
                [&](HDC dc) { sprite->Draw(dc, 31, 7); });
            EXPECT_TRUE(IsRectEmpty(&box)) << row.label << ": " << Where(box);
        }
    }

    auto strip = StretchedSprite(BgTabBarImage, CanvasWidth, CanvasHeight);
    RECT whole = {0, 0, CanvasWidth, CanvasHeight};
    RECT box = Compare(
        RGB(255, 0, 255), [&](Gdiplus::GpGraphics* graphics) { DrawStretched(graphics, BgTabBarImage, whole); },
        [&](HDC dc) { strip->Draw(dc, 0, 0); });
    EXPECT_TRUE(IsRectEmpty(&box)) << "tab bar strip: " << Where(box);
    // A part of the strip, as a repaint of a few columns draws it: the strip there, nothing elsewhere.
    TSkinCanvas expected(CanvasWidth, CanvasHeight), actual(CanvasWidth, CanvasHeight);
    expected.Fill(RGB(255, 0, 255));
    actual.Fill(RGB(255, 0, 255));
    {
        TSkinCanvas full(CanvasWidth, CanvasHeight);
        full.Fill(RGB(255, 0, 255));
        {
            TGraphics graphics(full.Dc());
            DrawStretched(graphics, BgTabBarImage, whole);
        }
        BitBlt(expected.Dc(), 40, 0, 50, CanvasHeight, full.Dc(), 40, 0, SRCCOPY);
    }
    strip->DrawColumns(actual.Dc(), 0, 0, 40, 50);
    GdiFlush();
    box = DifferingPixels(expected, actual);
    EXPECT_TRUE(IsRectEmpty(&box)) << "columns 40 to 90 of the strip: " << Where(box);
}
