#include "ui/PageName.h"

#include "ui/InstallerWindow.h"

const wchar_t* PageName(const InstallerWindow& window) {
    if (window.installing) return L"installing";
    if (window.finished) return L"finished";
    if (window.failedFirst || window.failedAgain) return L"failure";
    return window.optionsShown ? L"options" : L"start";
}
