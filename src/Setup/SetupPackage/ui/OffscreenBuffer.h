// A memory device context with a bitmap of its own and a GDI+ graphics object on it: the
// off-screen buffer a skinned picture is composed in before one BitBlt puts it on screen.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "win/DeviceContext.h"
#include "win/Gdi.h"

class OffscreenBuffer {
public:
    // A buffer of `width` x `height` pixels compatible with `target`.
    OffscreenBuffer(HDC target, int width, int height);

    bool ready() const { return graphics_ != nullptr; }
    HDC dc() const { return dc_.get(); }
    Gdiplus::Graphics& graphics() { return *graphics_; }

    // Copies the whole buffer to `target` at (x, y).
    void CopyTo(HDC target, int x, int y) const;

private:
    int width_;
    int height_;
    win::UniqueMemoryDc dc_;
    win::UniqueBitmap bitmap_;
    std::unique_ptr<win::SelectedObject> selection_;
    std::unique_ptr<Gdiplus::Graphics> graphics_;
};
