// Skin images: PNG resources of the type "png" decoded into GDI+ bitmaps, and the one
// primitive that draws them.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

// Decodes a found "png" resource of `module` into `out`. The bitmap owns its decoded
// pixels, so nothing of the resource or of the stream has to outlive the call. False (and
// `out` left empty) when the resource cannot be loaded or decoded; a failed allocation also
// leaves ERROR_NOT_ENOUGH_MEMORY as the thread's last error.
bool LoadPngResource(HMODULE module, HRSRC resource, std::unique_ptr<Gdiplus::Bitmap>& out);

// Looks `resourceId` up under the type "png" in `module` and decodes it; null when the
// resource is missing or does not decode.
std::unique_ptr<Gdiplus::Bitmap> LoadSkinImage(HMODULE module, int resourceId);

// Draws the source rectangle of `image` into the destination rectangle, in pixels; a null
// image draws nothing. A drawing error stays in `graphics` and is not acted upon.
void DrawSkinImage(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int x, int y, int width, int height,
                   int sourceX, int sourceY, int sourceWidth, int sourceHeight);

// Width and height of an image as GDI+ reports them; 0 for a null image.
int ImageWidth(Gdiplus::Image* image);
int ImageHeight(Gdiplus::Image* image);
