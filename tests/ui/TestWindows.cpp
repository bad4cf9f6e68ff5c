/*
 * Provides a topmost popup parent for UI tests that records button clicks and forwards owner-draw
 * and paint messages to callbacks. Also captures pixels from a window or an off-screen drawing,
 * reads GDI+ bitmap pixels, blends and compares colors, and pumps messages. TestParent passes
 * itself as the creation parameter, and Procedure finds it again through GWLP_USERDATA.
 */
#include "TestWindows.h"

#include <cstdlib>

namespace {
constexpr wchar_t kClassName[] = L"VyrTestParent";
}

TestParent::TestParent(int width, int height) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&windowClass);  // fails harmlessly when already registered
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST, kClassName, L"test parent", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
    // Lets the new window handle its first messages, such as painting, before the test uses it.
    PumpMessages(50);
}

TestParent::~TestParent() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

LRESULT CALLBACK TestParent::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // Stores the TestParent passed to CreateWindowExW so every later message can reach it.
        // Messages that arrive before this find no pointer and go to DefWindowProcW.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestParent*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                self->clicks.push_back(LOWORD(wParam));
                if (self->toggleBoxesOnClick) {
                    HWND control = reinterpret_cast<HWND>(lParam);
                    // Flips the box between checked and unchecked by hand.
                    SendMessageW(control, BM_SETCHECK, SendMessageW(control, BM_GETCHECK, 0, 0) == 0 ? 1 : 0, 0);
                }
            }
            return 0;
        case WM_DRAWITEM:
            if (self->onDrawItem) self->onDrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return 1;
        case WM_PAINT:
            if (self->onPaint) {
                self->onPaint(window);
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

namespace {

Pixels ReadDib(HDC source, int width, int height) {
    BITMAPINFO info{};
    // A negative height makes the DIB top-down, so row 0 is the top row and pixel (x, y) is at
    // index y * width + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // Flushes GDI's batched drawing so the bits read below hold the copied image.
    GdiFlush();
    Pixels pixels{width, height, std::vector<uint32_t>(static_cast<const uint32_t*>(bits),
                                                      static_cast<const uint32_t*>(bits) + width * height)};
    // Clears the top byte so comparisons see only the red, green and blue bytes.
    for (uint32_t& p : pixels.rgb) p &= 0xFFFFFF;
    SelectObject(memory, previous);
    DeleteObject(dib);
    DeleteDC(memory);
    return pixels;
}

}  // namespace

Pixels PaintInto(int width, int height, const std::function<void(HDC)>& paint) {
    HDC screen = GetDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, dib);
    // Starts from black, so any pixel the callback leaves untouched reads 0.
    PatBlt(memory, 0, 0, width, height, BLACKNESS);
    paint(memory);
    Pixels pixels = ReadDib(memory, width, height);
    SelectObject(memory, previous);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

Pixels ReadWindow(HWND window, int width, int height) {
    HDC dc = GetDC(window);
    Pixels pixels = ReadDib(dc, width, height);
    ReleaseDC(window, dc);
    return pixels;
}

std::vector<uint32_t> ImageArgb(Gdiplus::Bitmap& image, int x, int y, int width, int height) {
    std::vector<uint32_t> out(width * height);
    Gdiplus::Rect area(x, y, width, height);
    Gdiplus::BitmapData data{};
    // If the area cannot be locked, the result stays all zeros.
    if (image.LockBits(&area, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok) return out;
    // Rows are stepped by Stride, which can be larger than width * 4.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            out[row * width + column] =
                reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(data.Scan0) + row * data.Stride)[column];
    image.UnlockBits(&data);
    return out;
}

uint32_t Blend(uint32_t over, uint32_t under) {
    const uint32_t alpha = over >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t top = (over >> shift) & 0xFF, bottom = (under >> shift) & 0xFF;
        // Each channel is over * alpha + under * (255 - alpha), rounded to nearest by the +127.
        // For example, 0x80FF0000 over 0x000000FF gives red (255*128+127)/255 = 128 and blue
        // (255*127+127)/255 = 127, so 0x80007F, with the top byte left 0.
        out |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

int ChannelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    // The result is the largest absolute difference among the three color bytes; the top byte is
    // ignored.
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        if (d > worst) worst = d;
    }
    return worst;
}

void PumpMessages(int milliseconds, const std::function<bool()>& done) {
    const DWORD end = GetTickCount() + milliseconds;
    while (GetTickCount() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // done is checked after each drained batch, so pumping stops early once it returns true.
        // Without it the loop runs to the deadline.
        if (done && done()) return;
        Sleep(5);
    }
}
