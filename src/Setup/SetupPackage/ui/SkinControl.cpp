/*
 * Gives the skinned controls their shared plumbing: the record pointer lives in the window's user
 * data next to the replacement procedure. Every picture is built by drawing the background piece
 * first and then one strip band.
 */
#include "ui/SkinControl.h"

#include "ui/SkinImage.h"

namespace {
constexpr DWORD kHoverMilliseconds = 10;
}

WNDPROC SubclassSkinControl(HWND window, void* record, WNDPROC procedure) {
    // User data is set first, so the new procedure finds the record from its first message.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

void UnsubclassAndDestroy(HWND window, WNDPROC previousProc) {
    if (!window || !IsWindow(window)) return;
    if (previousProc) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
    // Both are cleared before DestroyWindow, so the destroy messages go to the class procedure and
    // read no record.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

void ArmMouseTracking(HWND window, int& trackingMouse) {
    if (trackingMouse) return;
    TRACKMOUSEEVENT request{sizeof(request), TME_HOVER | TME_LEAVE, window, kHoverMilliseconds};
    if (TrackMouseEvent(&request)) trackingMouse = 1;
}

void RepaintSkinControl(HWND window) { InvalidateRect(window, nullptr, FALSE); }

void ComposeSkinControl(OffscreenBuffer& buffer, Gdiplus::Image* background, Gdiplus::Image* image,
                        const SkinControlPlace& place, FrameBand band) {
    Gdiplus::Graphics& graphics = buffer.graphics();
    DrawSkinImage(graphics, background, 0, 0, place.width, place.height, place.x, place.y, place.width, place.height);
    // A band of 0 rows, or one reaching below the strip, leaves only the background drawn.
    if (band.height <= 0 || band.top + band.height > ImageHeight(image)) return;
    DrawSkinImage(graphics, image, 0, 0, place.width, place.height, 0, band.top, ImageWidth(image), band.height);
}
