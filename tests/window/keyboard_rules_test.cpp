// The keyboard's plain rules: what each key does on each page, the order Tab visits the
// controls in, where the focus goes after a page change, and when the focus cue shows.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "ui/FocusCue.h"
#include "ui/KeyboardRules.h"
#include "ui/MainWindowLayout.h"

namespace {

// Names the shift argument so table rows read as Tab or Shift+Tab.
constexpr bool kShift = true;

// The controls each page shows, in the order the window lists them (reading order is the
// rule's business).
const std::vector<int> kStartPage = {IDC_CLOSE, IDC_EXPRESS_INSTALL, IDC_AGREE_LICENSE, IDC_CUSTOM_INSTALL};
// Walk and FocusTarget see this list only after InReadingOrder has reordered it.
const std::vector<int> kOptionsPage = {IDC_CLOSE,           IDC_EXPRESS_INSTALL, IDC_DIRECTORY,
                                       IDC_CHANGE_DIR,      IDC_DESKTOP_SHORTCUT, IDC_TASKBAR_PIN,
                                       IDC_DEFAULT_BROWSER, IDC_JOIN_UX,          IDC_HIDE_OPTIONS};

// Keeps the shown ids in kReadingOrder's order and drops any id not shown. The order of shown does
// not matter, and an id listed twice in shown is kept twice.
std::vector<int> InReadingOrder(const std::vector<int>& shown) {
    std::vector<int> ordered;
    for (int id : kReadingOrder)
        for (int candidate : shown)
            if (candidate == id) ordered.push_back(id);
    return ordered;
}

// The ids Tab (or Shift+Tab) visits from `start`, `count` presses long.
std::vector<int> Walk(const std::vector<int>& shown, int start, bool backwards, size_t count) {
    const std::vector<int> reachable = InReadingOrder(shown);
    std::vector<int> visited;
    int at = start;
    // Each press starts from where the previous one landed, so the result is the sequence of
    // focused controls a user would see.
    for (size_t i = 0; i < count; ++i) visited.push_back(at = NextTabStop(reachable, at, backwards));
    return visited;
}

// From the cases, the close button comes first in reading order on the start page and custom
// install comes last, and Tab wraps at both ends. A start of 0 (the window itself) goes to the
// first control forward or the last one backward. A start not in the list goes to the first
// control, a single control returns itself, and an empty list returns 0.
TEST(TabOrder, VisitsEachPageInReadingOrderAndWraps) {
    struct Case {
        const char* page;
        std::vector<int> shown;
        int start;
        bool backwards;
        std::vector<int> visited;
    } const cases[] = {
        {"start", kStartPage, IDC_EXPRESS_INSTALL, false,
         {IDC_AGREE_LICENSE, IDC_CUSTOM_INSTALL, IDC_CLOSE, IDC_EXPRESS_INSTALL}},
        {"start", kStartPage, IDC_EXPRESS_INSTALL, kShift,
         {IDC_CLOSE, IDC_CUSTOM_INSTALL, IDC_AGREE_LICENSE, IDC_EXPRESS_INSTALL}},
        {"options", kOptionsPage, IDC_HIDE_OPTIONS, false,
         {IDC_CLOSE, IDC_EXPRESS_INSTALL, IDC_DIRECTORY, IDC_CHANGE_DIR, IDC_DESKTOP_SHORTCUT, IDC_TASKBAR_PIN,
          IDC_DEFAULT_BROWSER, IDC_JOIN_UX, IDC_HIDE_OPTIONS}},
        {"options", kOptionsPage, IDC_DESKTOP_SHORTCUT, kShift,
         {IDC_CHANGE_DIR, IDC_DIRECTORY, IDC_EXPRESS_INSTALL, IDC_CLOSE, IDC_HIDE_OPTIONS}},
        {"options, express install disabled", {IDC_CLOSE, IDC_DIRECTORY, IDC_CHANGE_DIR}, IDC_CLOSE, false,
         {IDC_DIRECTORY, IDC_CHANGE_DIR, IDC_CLOSE}},
        {"failure", {IDC_CLOSE}, IDC_CLOSE, false, {IDC_CLOSE, IDC_CLOSE}},
        {"from the window itself", kStartPage, 0, false, {IDC_CLOSE, IDC_EXPRESS_INSTALL}},
        {"from the window itself, backwards", kStartPage, 0, kShift, {IDC_CUSTOM_INSTALL, IDC_AGREE_LICENSE}},
        {"from a control no longer shown", kStartPage, IDC_HIDE_OPTIONS, false, {IDC_CLOSE}},
        {"installing", {}, 0, false, {0, 0}},
    };
    // The length of the expected list sets how many presses are walked.
    for (const Case& c : cases)
        EXPECT_EQ(c.visited, Walk(c.shown, c.start, c.backwards, c.visited.size()))
            << c.page << " from " << c.start << (c.backwards ? " with Shift" : "");
}

// DecideKey maps page, key, Shift and the kind of focused control to an action and to whether the
// focus cue appears. Arrows move the focus as Tab does, except in the directory box, which gets
// them. Enter presses the focused button, or else the default one. Space is passed on and reveals
// the cue unless the directory box has focus. Esc closes on the start, options and failure pages.
// While installing, the window's keys are ignored but F4 passes on.
TEST(KeyRules, EachKeyOnEachPage) {
    using A = KeyAction;
    using F = FocusKind;
    struct Case {
        Page page;
        UINT key;
        bool shift;
        FocusKind focus;
        KeyAction action;
        bool reveals;
    } const cases[] = {
        // Tab and the arrows move the focus and show where it is; the arrows stay in the box.
        {Page::kStart, VK_TAB, false, F::kButton, A::kFocusNext, true},
        {Page::kStart, VK_TAB, kShift, F::kCheckBox, A::kFocusPrevious, true},
        {Page::kOptions, VK_TAB, false, F::kDirectoryBox, A::kFocusNext, true},
        {Page::kOptions, VK_TAB, kShift, F::kDirectoryBox, A::kFocusPrevious, true},
        {Page::kFailure, VK_TAB, false, F::kButton, A::kFocusNext, true},
        {Page::kOptions, VK_RIGHT, false, F::kCheckBox, A::kFocusNext, true},
        {Page::kOptions, VK_DOWN, false, F::kButton, A::kFocusNext, true},
        {Page::kOptions, VK_LEFT, false, F::kCheckBox, A::kFocusPrevious, true},
        {Page::kStart, VK_UP, false, F::kNone, A::kFocusPrevious, true},
        {Page::kOptions, VK_LEFT, false, F::kDirectoryBox, A::kPassOn, false},
        {Page::kOptions, VK_DOWN, false, F::kDirectoryBox, A::kPassOn, false},
        // Enter presses the focused button, or the default button from a box or the directory.
        {Page::kStart, VK_RETURN, false, F::kButton, A::kPressFocused, false},
        {Page::kStart, VK_RETURN, false, F::kCheckBox, A::kPressDefault, false},
        {Page::kStart, VK_RETURN, false, F::kNone, A::kPressDefault, false},
        {Page::kOptions, VK_RETURN, false, F::kDirectoryBox, A::kPressDefault, false},
        {Page::kOptions, VK_RETURN, false, F::kCheckBox, A::kPressDefault, false},
        {Page::kFailure, VK_RETURN, false, F::kButton, A::kPressFocused, false},
        {Page::kFinished, VK_RETURN, false, F::kNone, A::kIgnore, false},
        // Space is the focused control's own (its class presses it as a click does).
        {Page::kStart, VK_SPACE, false, F::kButton, A::kPassOn, true},
        {Page::kOptions, VK_SPACE, false, F::kCheckBox, A::kPassOn, true},
        {Page::kOptions, VK_SPACE, false, F::kDirectoryBox, A::kPassOn, false},
        {Page::kFinished, VK_SPACE, false, F::kNone, A::kIgnore, false},
        // Esc closes where the close button shows, not while installing or on the finished page.
        {Page::kStart, VK_ESCAPE, false, F::kButton, A::kCloseWindow, false},
        {Page::kOptions, VK_ESCAPE, false, F::kDirectoryBox, A::kCloseWindow, false},
        {Page::kOptions, VK_ESCAPE, false, F::kCheckBox, A::kCloseWindow, false},
        {Page::kFailure, VK_ESCAPE, false, F::kButton, A::kCloseWindow, false},
        {Page::kFinished, VK_ESCAPE, false, F::kNone, A::kIgnore, false},
        // While installing no key of the window does anything.
        {Page::kInstalling, VK_ESCAPE, false, F::kNone, A::kIgnore, false},
        {Page::kInstalling, VK_RETURN, false, F::kNone, A::kIgnore, false},
        {Page::kInstalling, VK_TAB, false, F::kNone, A::kIgnore, false},
        {Page::kInstalling, VK_SPACE, false, F::kNone, A::kIgnore, false},
        {Page::kInstalling, VK_DOWN, false, F::kNone, A::kIgnore, false},
        // Other keys go where they went before.
        {Page::kOptions, 'C', false, F::kDirectoryBox, A::kPassOn, false},
        {Page::kInstalling, VK_F4, false, F::kNone, A::kPassOn, false},
    };
    for (size_t row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        const KeyDecision decision = DecideKey(c.page, c.key, c.shift, c.focus);
        // Both actions are cast to int so a mismatch prints as a number.
        EXPECT_EQ(static_cast<int>(c.action), static_cast<int>(decision.action)) << "row " << row;
        EXPECT_EQ(c.reveals, decision.revealsFocusCue) << "row " << row;
    }
}

// FocusTarget keeps the focused control while it is still reachable; otherwise the page picks one.
// The start page opens on express install, or falls back to close when express install is not
// shown. The options page picks hide options, and the failure page picks close even with other
// controls listed. Pages showing nothing give 0.
TEST(FocusTarget, StaysWhileReachableElseThePageChoosesAndOpensOnExpressInstall) {
    struct Case {
        const char* what;
        Page page;
        std::vector<int> shown;
        int focused;
        int target;
    } const cases[] = {
        {"the window opens", Page::kStart, kStartPage, 0, IDC_EXPRESS_INSTALL},
        {"a shown control keeps it", Page::kStart, kStartPage, IDC_AGREE_LICENSE, IDC_AGREE_LICENSE},
        {"custom install pressed", Page::kOptions, kOptionsPage, IDC_CUSTOM_INSTALL, IDC_HIDE_OPTIONS},
        {"hide options pressed", Page::kStart, kStartPage, IDC_HIDE_OPTIONS, IDC_EXPRESS_INSTALL},
        {"express install disabled", Page::kStart, {IDC_CLOSE, IDC_AGREE_LICENSE, IDC_CUSTOM_INSTALL}, 0,
         IDC_CLOSE},
        {"install started", Page::kInstalling, {}, IDC_EXPRESS_INSTALL, 0},
        {"finished", Page::kFinished, {}, 0, 0},
        {"failed from the start page", Page::kFailure, {IDC_CLOSE}, 0, IDC_CLOSE},
        {"failed from the options page", Page::kFailure, kOptionsPage, 0, IDC_CLOSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.target, FocusTarget(c.page, InReadingOrder(c.shown), c.focused)) << c.what;
}

// From the rows, the cue shows when the item has ODS_FOCUS without ODS_NOFOCUSRECT, the UI state
// lacks UISF_HIDEFOCUS, and the keyboard was used. UISF_HIDEACCEL and ODS_SELECTED make no
// difference.
TEST(FocusCue, ShowsOnlyOnTheFocusedControlOnceTheKeyboardWasUsed) {
    constexpr bool kUsed = true, kUnused = false;
    struct Case {
        UINT itemState;
        // Holds UISF_ flags in the form WM_QUERYUISTATE returns them.
        LRESULT uiState;
        bool keyboardUsed;
        bool shows;
    } const cases[] = {
        {ODS_FOCUS, 0, kUsed, true},
        {ODS_FOCUS | ODS_SELECTED, UISF_HIDEACCEL, kUsed, true},
        {ODS_FOCUS, 0, kUnused, false},  // a system that always shows cues: still not for the mouse
        {ODS_FOCUS, UISF_HIDEFOCUS, kUsed, false},
        {ODS_FOCUS, UISF_HIDEFOCUS | UISF_HIDEACCEL, kUsed, false},
        {ODS_FOCUS | ODS_NOFOCUSRECT, 0, kUsed, false},
        {0, 0, kUsed, false},
        {ODS_SELECTED, 0, kUsed, false},
    };
    for (size_t row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        EXPECT_EQ(c.shows, ShowsFocusCue(c.itemState, c.uiState, c.keyboardUsed)) << "row " << row;
    }
}

}  // namespace
