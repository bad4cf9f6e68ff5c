/*
 * Pure key and focus rules with no window calls. DecideKey maps a key, the page and the kind of
 * focused control to an action. NextTabStop steps through the reachable ids, and FocusTarget
 * chooses where the focus lands after a page change. Callers pass the reachable ids filtered from
 * kReadingOrder, so both searches follow reading order.
 */
#include "ui/KeyboardRules.h"

#include <algorithm>

#include "ui/MainWindowLayout.h"

namespace {

bool IsControl(FocusKind focus) { return focus == FocusKind::kButton || focus == FocusKind::kCheckBox; }

KeyDecision Move(bool backwards) { return {backwards ? KeyAction::kFocusPrevious : KeyAction::kFocusNext, true}; }

// Arrows belong to the directory box's caret; elsewhere they step like Tab.
KeyDecision Arrow(bool backwards, FocusKind focus) {
    if (focus == FocusKind::kDirectoryBox) return {KeyAction::kPassOn, false};
    return Move(backwards);
}

KeyDecision Enter(Page page, FocusKind focus) {
    if (page == Page::kFinished) return {KeyAction::kIgnore, false};
    // Example: Enter with a check box or the directory box focused presses express install; with a
    // button focused it presses that button.
    return {focus == FocusKind::kButton ? KeyAction::kPressFocused : KeyAction::kPressDefault, false};
}

KeyDecision Space(FocusKind focus) {
    // Space on a button or box is left to the control but shows the focus cue; in the directory
    // box it types a space; with nothing focused it is swallowed.
    if (IsControl(focus)) return {KeyAction::kPassOn, true};
    return {focus == FocusKind::kDirectoryBox ? KeyAction::kPassOn : KeyAction::kIgnore, false};
}

// The keys these rules give a meaning to; while installing none of them does anything.
bool IsRuledKey(UINT virtualKey) {
    switch (virtualKey) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: return true;
    default: return false;
    }
}

int PreferredFocus(Page page) {
    switch (page) {
    case Page::kStart: return IDC_EXPRESS_INSTALL;
    case Page::kOptions: return IDC_HIDE_OPTIONS;  // where the custom-install button was
    case Page::kFailure: return IDC_CLOSE;
    default: return 0;
    }
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

const std::vector<int> kReadingOrder = {
    IDC_CLOSE,           IDC_EXPRESS_INSTALL, IDC_DIRECTORY, IDC_CHANGE_DIR,    IDC_DESKTOP_SHORTCUT,
    IDC_TASKBAR_PIN,     IDC_DEFAULT_BROWSER, IDC_JOIN_UX,   IDC_AGREE_LICENSE, IDC_CUSTOM_INSTALL,
    IDC_HIDE_OPTIONS,
};

KeyDecision DecideKey(Page page, UINT virtualKey, bool shift, FocusKind focus) {
    // While installing, every ruled key is swallowed before the switch, so Esc can't close the
    // window mid-install.
    if (page == Page::kInstalling && IsRuledKey(virtualKey)) return {KeyAction::kIgnore, false};
    switch (virtualKey) {
    case VK_TAB: return Move(shift);
    case VK_LEFT:
    case VK_UP: return Arrow(true, focus);
    case VK_RIGHT:
    case VK_DOWN: return Arrow(false, focus);
    case VK_RETURN: return Enter(page, focus);
    case VK_SPACE: return Space(focus);
    case VK_ESCAPE: return {page == Page::kFinished ? KeyAction::kIgnore : KeyAction::kCloseWindow, false};
    default: return {KeyAction::kPassOn, false};
    }
}

int NextTabStop(const std::vector<int>& reachable, int current, bool backwards) {
    if (reachable.empty()) return 0;
    const auto at = std::find(reachable.begin(), reachable.end(), current);
    if (at == reachable.end()) return backwards ? reachable.back() : reachable.front();
    const size_t index = static_cast<size_t>(at - reachable.begin());
    const size_t count = reachable.size();
    // Adding count before subtracting keeps the unsigned index from wrapping: with three ids and
    // the first focused, backwards gives (0+3-1)%3 = 2, the last.
    return reachable[backwards ? (index + count - 1) % count : (index + 1) % count];
}

int FocusTarget(Page page, const std::vector<int>& reachable, int focused) {
    if (Contains(reachable, focused)) return focused;
    const int preferred = PreferredFocus(page);
    // A page's preferred control counts only when it is reachable; pages whose preference is 0
    // fall through to the first reachable control.
    if (Contains(reachable, preferred)) return preferred;
    return reachable.empty() ? 0 : reachable.front();
}
