// The pixel size of a skin image, which fixes the geometry of the bars drawn with it; 0 for an
// image that is missing.
#pragma once

#include <windows.h>
#include <gdiplus.h>

inline int ImageWidth(Gdiplus::GpImage* image) {
    UINT width = 0;
    if (image) Gdiplus::DllExports::GdipGetImageWidth(image, &width);
    return static_cast<int>(width);
}

inline int ImageHeight(Gdiplus::GpImage* image) {
    UINT height = 0;
    if (image) Gdiplus::DllExports::GdipGetImageHeight(image, &height);
    return static_cast<int>(height);
}
