/*
 * Builds a memory DC, selects a bitmap compatible with the target into it and wraps it in GDI+
 * Graphics. Any failure leaves ready() false, so callers check it before drawing or copying.
 */
#include "ui/OffscreenBuffer.h"

OffscreenBuffer::OffscreenBuffer(HDC target, int width, int height)
    : width_(width), height_(height), dc_(CreateCompatibleDC(target)) {
    if (!dc_) return;
    bitmap_.reset(CreateCompatibleBitmap(target, width, height));
    if (!bitmap_) return;
    selection_ = std::make_unique<win::SelectedObject>(dc_.get(), bitmap_.get());
    graphics_.reset(new Gdiplus::Graphics(dc_.get()));
    // A Graphics object that failed to initialise is dropped so ready() reports false.
    if (graphics_ && graphics_->GetLastStatus() != Gdiplus::Ok) graphics_.reset();
}

void OffscreenBuffer::CopyTo(HDC target, int x, int y) const {
    BitBlt(target, x, y, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}
