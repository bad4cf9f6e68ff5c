/*
 * Keeps a fixed 15x15 check box whose picture follows its record. Creation loads the box's own
 * strip and subclasses the window. SkinCheckBoxProc answers the check messages and turns mouse
 * steps into one of six visual states, and PaintSkinCheckBox draws the strip frame for that state.
 * The checked flag and the mouse set visualState together, so a check change resets it to the
 * normal state of the new value. Release must come before the record goes, since the window keeps
 * a pointer to it.
 */
#include "ui/SkinCheckBox.h"

#include "ui/SkinControl.h"
#include "ui/SkinImage.h"

namespace {

constexpr int kCheckBoxImageResourceId = 139;
constexpr int kCheckBoxSize = 15;

// Visual states: checked normal, over, pressed; then the same unchecked.
enum CheckBoxState { kCheckedNormal = 1, kCheckedOver, kCheckedPressed, kUncheckedNormal, kUncheckedOver,
                     kUncheckedPressed };

int Normal(const SkinCheckBox& box) { return box.checked ? kCheckedNormal : kUncheckedNormal; }
int Over(const SkinCheckBox& box) { return box.checked ? kCheckedOver : kUncheckedOver; }
int Pressed(const SkinCheckBox& box) { return box.checked ? kCheckedPressed : kUncheckedPressed; }

// Any look other than over or pressed gives the normal state; for example, a checked box under the
// pointer gets 2 and an unchecked one gets 5.
int VisualState(const SkinCheckBox& box, MouseLook look) {
    switch (look) {
        case MouseLook::kOver:
            return Over(box);
        case MouseLook::kPressed:
            return Pressed(box);
        default:
            return Normal(box);
    }
}

// When FollowSkinMouse reports no step, the state stays and nothing is repainted.
void FollowMouse(SkinCheckBox& box, UINT message) {
    MouseStep step;
    if (!FollowSkinMouse(box.hwnd, message, box.trackingMouse, &step)) return;
    box.visualState = VisualState(box, step.look);
    if (step.repaint) RepaintSkinControl(box.hwnd);
}

}  // namespace

int CreateSkinCheckBox(HWND parent, SkinCheckBox* box, int id, int x, int y) {
    if (!parent || !IsWindow(parent)) return 0;
    box->width = box->height = kCheckBoxSize;
    box->parent = parent;
    box->x = x;
    box->y = y;
    // Set before the window exists, so its first paint shows the unchecked frame.
    box->visualState = kUncheckedNormal;
    box->checked = 0;
    HMODULE module = GetModuleHandleW(nullptr);
    box->image = LoadSkinImage(module, kCheckBoxImageResourceId);
    box->hwnd = CreateWindowExW(0, L"BUTTON", L"checkbox", kSkinControlStyle, x, y, kCheckBoxSize, kCheckBoxSize,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), module, nullptr);
    if (!box->hwnd) return 0;
    ShowWindow(box->hwnd, SW_SHOW);
    // Messages that arrive before this point reach only the class procedure.
    box->previousProc = SubclassSkinControl(box->hwnd, box, SkinCheckBoxProc);
    box->annotation.Attach(box->hwnd);
    return 1;
}

LRESULT CALLBACK SkinCheckBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<SkinCheckBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Without a record (before subclassing stores it, or after release clears it), the default
    // procedure answers.
    if (!box) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case BM_GETCHECK:
            return box->checked;
        case BM_SETCHECK:
            // The value is stored as given, so any nonzero value shows the checked frames and
            // BM_GETCHECK returns it unchanged, e.g. 2 stays 2.
            box->checked = static_cast<int>(wParam);
            box->visualState = Normal(*box);
            RepaintSkinControl(window);
            box->annotation.AnnounceStateChange();
            return 0;
        default:
            FollowMouse(*box, message);
            return CallWindowProcW(box->previousProc, window, message, wParam, lParam);
    }
}

void PaintSkinCheckBox(SkinCheckBox* box, HDC dc, Gdiplus::Image* background) {
    if (!dc || !box->image || !background) return;
    OffscreenBuffer buffer(dc, box->width, box->height);
    if (!buffer.ready()) return;
    const FrameBand band = FrameRows(ImageHeight(box->image.get()), kCheckBoxFrameCount, CheckBoxFrame(box->visualState));
    ComposeSkinControl(buffer, background, box->image.get(), {box->x, box->y, box->width, box->height}, band);
    buffer.CopyTo(dc, 0, 0);
}

void ReleaseSkinCheckBox(SkinCheckBox* box) {
    box->checked = 0;
    box->parent = nullptr;
    box->x = box->y = box->width = box->height = 0;
    box->trackingMouse = 0;
    box->visualState = kUncheckedNormal;
    box->image.reset();
    box->annotation.Detach();
    UnsubclassAndDestroy(box->hwnd, box->previousProc);
    box->previousProc = nullptr;
    box->hwnd = nullptr;
}

LRESULT IsCheckBoxChecked(HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0); }
