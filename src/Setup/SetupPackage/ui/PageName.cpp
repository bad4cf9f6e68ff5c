/*
 * Works out the current page from the window flags, with installing first, then finished, then
 * either failure flag, then the options flag. The result is also given a name for the install log.
 */
#include "ui/PageName.h"

#include "ui/InstallerWindow.h"

Page CurrentPage(const InstallerWindow& window) {
    if (window.installing) return Page::kInstalling;
    if (window.finished) return Page::kFinished;
    if (window.failedFirst || window.failedAgain) return Page::kFailure;
    return window.optionsShown ? Page::kOptions : Page::kStart;
}

const wchar_t* PageName(const InstallerWindow& window) {
    switch (CurrentPage(window)) {
    case Page::kInstalling: return L"installing";
    case Page::kFinished: return L"finished";
    case Page::kFailure: return L"failure";
    case Page::kOptions: return L"options";
    default: return L"start";
    }
}
