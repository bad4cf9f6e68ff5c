/*
 * Turns a PNG resource into a bitmap that owns its pixels. The resource bytes are copied into a
 * global block behind a stream, and GDI+ decodes from that stream. The pixels are then copied into
 * a fresh 32-bit ARGB bitmap, so the stream can be released on return. The draw and size helpers
 * accept a null image, which the controls get when loading failed.
 */
#include "ui/SkinImage.h"

#include <objidl.h>

#include <cstring>

namespace {

// Copies the pixels of a decoded image into a new bitmap that holds them itself, so the
// bitmap no longer reads from the stream it was decoded from.
std::unique_ptr<Gdiplus::Bitmap> CopyPixels(Gdiplus::Bitmap& decoded) {
    const int width = static_cast<int>(decoded.GetWidth());
    const int height = static_cast<int>(decoded.GetHeight());
    std::unique_ptr<Gdiplus::Bitmap> copy(new Gdiplus::Bitmap(width, height, PixelFormat32bppARGB));
    if (!copy) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (copy->GetLastStatus() != Gdiplus::Ok) return nullptr;
    const Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData source{}, target{};
    if (decoded.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &source) != Gdiplus::Ok)
        return nullptr;
    // The source is locked as 32bpp ARGB whatever its file format, so both sides have 4 bytes per
    // pixel.
    bool copied = copy->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &target) == Gdiplus::Ok;
    if (copied) {
        // Copied row by row because the two strides may differ; a 15-pixel row copies 60 bytes.
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<BYTE*>(target.Scan0) + row * target.Stride,
                        static_cast<const BYTE*>(source.Scan0) + row * source.Stride, width * 4u);
        copy->UnlockBits(&target);
    }
    // Reached on both paths once the source lock succeeded, so that lock is always released.
    decoded.UnlockBits(&source);
    return copied ? std::move(copy) : nullptr;
}

struct StreamRelease {
    void operator()(IStream* stream) const { stream->Release(); }
};
using UniqueStream = std::unique_ptr<IStream, StreamRelease>;

// The resource bytes as a stream over a fixed global block that the stream frees.
UniqueStream StreamOverCopy(const void* bytes, DWORD size) {
    // GMEM_FIXED makes the handle the block's address, so memcpy writes to it directly.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
    if (!block) return nullptr;
    std::memcpy(block, bytes, size);
    IStream* stream = nullptr;
    // TRUE hands the block to the stream; the block is freed here only when no stream was made.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return nullptr;
    }
    return UniqueStream(stream);
}

}  // namespace

bool LoadPngResource(HMODULE module, HRSRC resource, std::unique_ptr<Gdiplus::Bitmap>& out) {
    // Emptied first, so every false return leaves out empty.
    out.reset();
    const DWORD size = SizeofResource(module, resource);
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes || size == 0) return false;
    UniqueStream stream = StreamOverCopy(bytes, size);
    if (!stream) return false;
    // The decoded bitmap may read from the stream while it lives; it ends before the stream.
    std::unique_ptr<Gdiplus::Bitmap> decoded(new Gdiplus::Bitmap(stream.get()));
    if (!decoded) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    if (decoded->GetLastStatus() != Gdiplus::Ok) return false;
    out = CopyPixels(*decoded);
    return out != nullptr;
}

std::unique_ptr<Gdiplus::Bitmap> LoadSkinImage(HMODULE module, int resourceId) {
    std::unique_ptr<Gdiplus::Bitmap> image;
    // A missing resource leaves image empty, so the result is null.
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resourceId), L"png")) LoadPngResource(module, found, image);
    return image;
}

void DrawSkinImage(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int x, int y, int width, int height,
                   int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    if (!image) return;
    graphics.DrawImage(image, Gdiplus::Rect(x, y, width, height), sourceX, sourceY, sourceWidth, sourceHeight,
                       Gdiplus::UnitPixel);
}

int ImageWidth(Gdiplus::Image* image) { return image ? static_cast<int>(image->GetWidth()) : 0; }

int ImageHeight(Gdiplus::Image* image) { return image ? static_cast<int>(image->GetHeight()) : 0; }
