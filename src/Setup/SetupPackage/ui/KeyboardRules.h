// What the keyboard does in the main window, as plain rules: which key does what on which
// page, the order in which Tab visits the controls, and where the focus goes when a page
// changes.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/PageName.h"

// What has the keyboard focus.
enum class FocusKind { kNone, kButton, kCheckBox, kDirectoryBox };

enum class KeyAction {
    kPassOn,         // the focused control (or the window) handles the key itself
    kIgnore,         // the key is swallowed
    kFocusNext,      // next control in reading order, wrapping
    kFocusPrevious,  // previous control in reading order, wrapping
    kPressFocused,   // the focused button, as a click would
    kPressDefault,   // the default button (express install), as a click would
    kCloseWindow,    // as the close button does
};

struct KeyDecision {
    KeyAction action;
    bool revealsFocusCue;  // the person works with the keyboard: show where the focus is
};

// The decision for a key going down with `focus` on `page`. Space is left to the focused
// button or box: the button class turns it into the same BN_CLICKED a click sends. Esc
// does what the close button does on the pages that show it (start, options, failure); the
// progress and finished pages, which close by themselves, ignore it.
KeyDecision DecideKey(Page page, UINT virtualKey, bool shift, FocusKind focus);

// Every control the keyboard can reach, in reading order: top to bottom, left to right.
extern const std::vector<int> kReadingOrder;

// The control after (or before) `current` among `reachable` (ids in reading order),
// wrapping around; from a control not among them, the first (or the last). 0 when none.
int NextTabStop(const std::vector<int>& reachable, int current, bool backwards);

// Where the focus belongs on `page`: where it is when that control is still reachable,
// else the page's own first choice, else the first reachable control, else 0 (the window).
int FocusTarget(Page page, const std::vector<int>& reachable, int focused);
