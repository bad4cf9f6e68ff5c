// What a screen reader hears of a skinned box. The system's proxy takes an owner-drawn
// BUTTON for a push button; an annotation (IAccPropServices, Vista and later) gives the box
// the role of a check box and a state read from the window whenever a client asks.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include "win/ComPtr.h"

// What the state of a box is made of, read from its window.
struct CheckBoxFacts {
    bool checked = false;
    bool focused = false;
    bool visible = false;
    bool enabled = false;
};

// The MSAA state of a box: checked, focusable, focused, invisible, unavailable as the facts say.
DWORD CheckBoxAccState(const CheckBoxFacts& facts);

// The facts of the box window `box` now (BM_GETCHECK, the focus, visibility, enabling).
CheckBoxFacts ReadCheckBoxFacts(HWND box);

// A property server answering role (ROLE_SYSTEM_CHECKBUTTON) and state (CheckBoxAccState
// of ReadCheckBoxFacts) for the box window `box`; null when memory runs out.
win::ComPtr<IAccPropServer> CreateCheckBoxPropServer(HWND box);

// The annotation of one box window: attached after the window is made, detached before it
// is destroyed, on the window's thread with COM started. Attaching fails quietly (the box
// then reads as a button) where the system has no annotation services.
class CheckBoxAnnotation {
public:
    CheckBoxAnnotation() = default;
    ~CheckBoxAnnotation() { Detach(); }
    CheckBoxAnnotation(const CheckBoxAnnotation&) = delete;
    CheckBoxAnnotation& operator=(const CheckBoxAnnotation&) = delete;

    // True when the system took the annotation.
    bool Attach(HWND box);
    void Detach();
    bool attached() const { return box_ != nullptr; }
    // Tells listening clients that the box's state changed (after each BM_SETCHECK).
    void AnnounceStateChange() const;

private:
    win::ComPtr<IAccPropServices> services_;
    HWND box_ = nullptr;
};
