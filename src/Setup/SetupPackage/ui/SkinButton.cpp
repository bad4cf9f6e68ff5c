/*
 * Creates an owner-drawn button with a skin and paints it from an image strip of three frames.
 * CreateSkinButton fills the SkinButton record, creates the BUTTON window and subclasses it.
 * SkinButtonProc finds the record through GWLP_USERDATA, lets FollowMouse turn mouse messages into
 * visualState, then passes every message on so the button still clicks. The parent's WM_DRAWITEM
 * calls PaintSkinButton. It takes the frame for the current state, composes it over the background
 * off-screen and copies it to the button in one BitBlt. ReleaseSkinButton resets the record and
 * removes the window.
 */
#include "ui/SkinButton.h"

#include "ui/InstallerWindow.h"
#include "ui/SkinControl.h"
#include "ui/SkinImage.h"

namespace {

constexpr unsigned kStripFrames = 3;

// Visual states start at 1. DrawCaption indexes textColors with state - 1.
enum ButtonState { kNormal = 1, kMouseOver = 2, kPressed = 3 };

// The state changes of the message table; only while the button is enabled.
void SetStateWhileEnabled(SkinButton& button, int state) {
    // A disabled button keeps whatever state it had.
    if (button.enabled) button.visualState = state;
}

// A mouse move only arms tracking and sets the state, without repainting. Press, release, hover
// and leave repaint at once. trackingMouse is set on press and release and cleared on hover and
// leave.
void FollowMouse(SkinButton& button, UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
            ArmMouseTracking(button.hwnd, button.trackingMouse);
            SetStateWhileEnabled(button, kMouseOver);
            break;
        case WM_LBUTTONDOWN:
            button.trackingMouse = 1;
            SetStateWhileEnabled(button, kPressed);
            RepaintSkinControl(button.hwnd);
            break;
        case WM_LBUTTONUP:
            button.trackingMouse = 1;
            SetStateWhileEnabled(button, kNormal);
            RepaintSkinControl(button.hwnd);
            break;
        case WM_MOUSEHOVER:
            button.trackingMouse = 0;
            SetStateWhileEnabled(button, kMouseOver);
            RepaintSkinControl(button.hwnd);
            break;
        case WM_MOUSELEAVE:
            button.trackingMouse = 0;
            SetStateWhileEnabled(button, kNormal);
            RepaintSkinControl(button.hwnd);
            break;
        default:
            break;
    }
}

void DrawCaption(const SkinButton& button, HDC dc) {
    if (button.caption.empty()) return;
    InstallerWindow* window = GetInstallerWindow();
    win::SelectedObject font(dc, window ? window->normalFont.get() : nullptr);
    SetBkMode(dc, TRANSPARENT);
    // A state outside 1 to 4 falls back to 1. State 3 (pressed), for example, uses textColors[2].
    const int state = button.visualState >= 1 && button.visualState <= 4 ? button.visualState : 1;
    SetTextColor(dc, button.textColors[state - 1]);
    RECT client{0, 0, button.width, button.height};
    DrawTextW(dc, button.caption.c_str(), static_cast<int>(button.caption.size()), &client,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

}  // namespace

void InitSkinButton(SkinButton* button) { *button = SkinButton{}; }

int CreateSkinButton(Gdiplus::Bitmap* image, HWND parent, SkinButton* button, int id, int x, int y, int width,
                     int height) {
    // On a missing or dead parent or a null image, it returns 0 and leaves the record untouched. A
    // failed CreateWindowExW below also returns 0, but the fields are already filled.
    if (!parent || !IsWindow(parent) || !image) return 0;
    button->x = x;
    button->y = y;
    button->width = width;
    button->height = height;
    button->image = image;
    button->parent = parent;
    button->controlId = id;
    button->frameCount = kStripFrames;
    button->visualState = kNormal;
    button->enabled = 1;
    button->caption.clear();
    // For a child window the HMENU argument is its control id, which WM_COMMAND and WM_DRAWITEM
    // then carry.
    button->hwnd = CreateWindowExW(0, L"BUTTON", L"", kSkinControlStyle, x, y, width, height, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                   nullptr);
    if (!button->hwnd) return 0;
    button->previousProc = SubclassSkinControl(button->hwnd, button, SkinButtonProc);
    return 1;
}

LRESULT CALLBACK SkinButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* button = reinterpret_cast<SkinButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Until a record is attached, the window gets default handling only.
    if (!button) return DefWindowProcW(window, message, wParam, lParam);
    FollowMouse(*button, message);
    // The state is updated first; the message always reaches the original button procedure
    // afterwards.
    return CallWindowProcW(button->previousProc, window, message, wParam, lParam);
}

void PaintSkinButton(SkinButton* button, HDC dc, Gdiplus::Image* background) {
    // Without a background image nothing is drawn at all.
    if (!dc || !button->image || !background) return;
    OffscreenBuffer buffer(dc, button->width, button->height);
    if (!buffer.ready()) return;
    const FrameBand band =
        FrameRows(ImageHeight(button->image), static_cast<int>(button->frameCount), ButtonFrame(button->visualState));
    // The button's place in the parent goes along with the background, together with the frame
    // band chosen for its state.
    ComposeSkinControl(buffer, background, button->image, {button->x, button->y, button->width, button->height},
                       band);
    DrawCaption(*button, buffer.dc());
    buffer.CopyTo(dc, 0, 0);
}

// Resets the record's geometry, state and id, then removes the subclass and destroys the window
// through the stored previous procedure. The image and caption are not cleared.
void ReleaseSkinButton(SkinButton* button) {
    button->enabled = 0;
    button->parent = nullptr;
    button->x = button->y = button->width = button->height = 0;
    button->trackingMouse = 0;
    button->visualState = kNormal;
    button->controlId = 0;
    UnsubclassAndDestroy(button->hwnd, button->previousProc);
    button->previousProc = nullptr;
    button->hwnd = nullptr;
}
