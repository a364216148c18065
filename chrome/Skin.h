// The fixed look of the window chrome: the twelve skin images compiled into the executable, the GDI
// objects every bar shares, the two image attributes for faded and greyed icons, and the drawing
// primitives the bars paint with. All geometry of the bars is given in pixels of these images.
//
// Start-up order: StartGraphics (GDI+ and BlackPen) before LoadSkin, LoadSkin before the first
// chrome window is created; at exit FreeSkin, then StopGraphics. User-interface thread only.
#pragma once

#include <windows.h>
#include <gdiplus.h>
#include <memory>
#include "chrome/SkinSprite.h"

// Starts GDI+ (startup input version 1, no debug callback) and creates BlackPen. Returns false when
// GDI+ does not start; the program then runs without skin images.
bool StartGraphics();
// Deletes BlackPen and SkinPen and shuts GDI+ down with the token StartGraphics got.
void StopGraphics();

// Creates the shared objects and loads the images; only the first call does anything.
void LoadSkin();
// Releases the two image-attribute objects. Images, font, brush and cursor live until the process ends.
void FreeSkin();

// Shared GDI objects, created by LoadSkin (BlackPen by StartGraphics); never replaced.
extern HFONT SkinFont;      // "宋体", 12 pixels, all bars, tooltips, notice and status text
extern HBRUSH SkinBrush;    // RGB(204, 204, 204): bar class background, fill when a strip is missing
extern HPEN SkinPen;        // RGB(153, 153, 153), width 1: edit frames, menu separators
extern HPEN BlackPen;       // black, width 1: the favorites bar chevron
extern HCURSOR ArrowCursor; // class cursor of every chrome window class

// Icons away from the pointer (alpha x 0.8) and icons of disabled buttons (grey, alpha x 0.5).
extern Gdiplus::GpImageAttributes* DimAttributes;
extern Gdiplus::GpImageAttributes* GreyAttributes;

// The skin images, one handle per resource; null when the resource is missing or does not decode.
extern Gdiplus::GpImage* BgItemImage;        // "BG_ITEM" 30 x 26: hot and pressed button three-slices
extern Gdiplus::GpImage* BgSidebarImage;     // "BG_SIDEBAR" 25 x 1: pane switcher strip
extern Gdiplus::GpImage* BgStatusBarImage;   // "BG_STATUSBAR" 1 x 22: status strip
extern Gdiplus::GpImage* BgTabBarImage;      // "BG_TABBAR" 2 x 30: tab bar
extern Gdiplus::GpImage* BgToolBarImage;     // "BG_TOOLBAR" 2 x 31: menu, button and favorites bars
extern Gdiplus::GpImage* BtnAddressBarImage; // "BTN_ADDRESSBAR" 88 x 66: 4 x 3 cells of 22 (star, envelope, go, search)
extern Gdiplus::GpImage* IcoSideImage;       // "ICO_SIDE" 48 x 16: favorites, history, folders
extern Gdiplus::GpImage* IcoStandardImage;   // "ICO_STANDARD" 120 x 24: back, forward, stop, refresh, home
extern Gdiplus::GpImage* IcoTabBarImage;     // "ICO_TABBAR" 48 x 16: tab list arrow, new tab, magnifier
extern Gdiplus::GpImage* IcoTitleBarImage;   // "ICO_TITLEBAR" 36 x 11: pin, leaf, close cross (12 wide)
extern Gdiplus::GpImage* TabCloseImage;      // "TAB_CLOSE" 51 x 16: normal, hot, pressed (17 wide)
extern Gdiplus::GpImage* TabItemImage;       // "TAB_ITEM" 33 x 30: normal, active, hot tab three-slices

// Makes a GDI+ bitmap of the skin image `name`, carried in the executable as its decoded pixels
// (an RCDATA resource made from the PNG at build time by tools/skin/decode_skin.py); null when the
// resource is missing or malformed. The caller disposes of the image.
Gdiplus::GpImage* LoadSkinImage(const char* name);

// Stretches `image` over `rect` through a thumbnail of exactly the rectangle's size. Draws nothing
// for a null image, an empty rectangle or a thumbnail GDI+ cannot make.
void DrawStretched(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, const RECT& rect);

// Draws the source rectangle of `image` into the destination rectangle, in pixels, optionally
// through DimAttributes or GreyAttributes.
void DrawImagePart(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, int x, int y, int width, int height,
                   int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                   Gdiplus::GpImageAttributes* attributes = nullptr);

// The hot (visible) or pressed (visible and pressed) background of a button, a three-slice of
// "BG_ITEM" stretched to the button. Nothing when visible is false.
void DrawItemBackground(Gdiplus::GpGraphics* graphics, int x, int y, int width, int height, bool visible, bool pressed);

// The cells of "TAB_ITEM".
enum TTabLook { TabLookNormal = 0, TabLookActive = 1, TabLookHot = 2 };

// The three-slice of "TAB_ITEM" cell `look` for the tab spanning left .. right: drawn one pixel
// wider on each side (left - 1 .. right + 1), `height` pixels from `top` (the tab bar height).
void DrawTabBackground(Gdiplus::GpGraphics* graphics, TTabLook look, int left, int top, int right, int height);

// The same pixels as sprites, for painters that draw them many times: the tab three-slice for a tab
// spanning 0 .. width (draw it at the tab's left - 1), a cell of an atlas drawn unscaled, and an
// image stretched over width x height as DrawStretched does.
std::unique_ptr<TSkinSprite> TabBackgroundSprite(TTabLook look, int width, int height);
std::unique_ptr<TSkinSprite> ImagePartSprite(Gdiplus::GpImage* image, int sourceX, int sourceY, int width, int height);
std::unique_ptr<TSkinSprite> StretchedSprite(Gdiplus::GpImage* image, int width, int height);

// A skin strip stretched over a rectangle, with the pixels DrawStretched gives, kept for the
// rectangle's size and the image: a bar repaints its background at the same size again and again,
// and resampling it through GDI+ each time costs milliseconds on every paint.
class TStretchedStrip {
public:
    // Draws nothing for a null image or an empty rectangle.
    void Draw(HDC dc, Gdiplus::GpImage* image, const RECT& rect);

private:
    Gdiplus::GpImage* image_ = nullptr;
    std::unique_ptr<TSkinSprite> sprite_;
};

// A GDI+ drawing surface over a device context, deleted with the object.
class TGraphics {
public:
    explicit TGraphics(HDC dc);
    ~TGraphics();
    TGraphics(const TGraphics&) = delete;
    TGraphics& operator=(const TGraphics&) = delete;

    Gdiplus::GpGraphics* Get() const { return graphics_; }
    operator Gdiplus::GpGraphics*() const { return graphics_; }

private:
    Gdiplus::GpGraphics* graphics_ = nullptr;
};
