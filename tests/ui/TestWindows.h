// Windows and pixel helpers for the window tests: a parent that records what its skinned
// controls send, and reading back what was painted.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <functional>
#include <vector>

// A visible top-level window that records BN_CLICKED ids, can toggle check boxes on click
// (as the installer's window does) and hands WM_DRAWITEM and WM_PAINT to callbacks.
class TestParent {
public:
    TestParent(int width, int height);
    ~TestParent();
    TestParent(const TestParent&) = delete;
    TestParent& operator=(const TestParent&) = delete;

    HWND hwnd() const { return hwnd_; }

    std::vector<int> clicks;
    bool toggleBoxesOnClick = false;
    std::function<void(const DRAWITEMSTRUCT&)> onDrawItem;
    std::function<void(HWND)> onPaint;

private:
    static LRESULT CALLBACK Procedure(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
};

// Pixels as 0x00RRGGBB, row by row.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t at(int x, int y) const { return rgb[y * width + x]; }
};

// Calls `paint` on a memory context holding a 32-bit bitmap of width x height and returns
// what it drew.
Pixels PaintInto(int width, int height, const std::function<void(HDC)>& paint);

// The client area of a window as it is on screen.
Pixels ReadWindow(HWND window, int width, int height);

// A rectangle of an image as 0xAARRGGBB (not premultiplied), row by row.
std::vector<uint32_t> ImageArgb(Gdiplus::Bitmap& image, int x, int y, int width, int height);

// `over` (ARGB) blended over the opaque `under` (RGB), per channel.
uint32_t Blend(uint32_t over, uint32_t under);

// Largest per-channel difference between two RGB values.
int ChannelDistance(uint32_t a, uint32_t b);

// Runs the thread's messages for `milliseconds`, or until `done` answers true.
void PumpMessages(int milliseconds, const std::function<bool()>& done = nullptr);
