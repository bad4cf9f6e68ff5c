/*
 * Turns an UninstallResult into the process exit code and into the text and icon of the closing
 * message box. Only PartlyRemoved builds its text at run time, listing the paths that stayed.
 */
#include "uninstaller/UninstallResult.h"

#include <windows.h>

#include "uninstaller/UninstallTexts.h"

namespace {

// The message lists this many paths; the rest are counted.
constexpr size_t kListedPaths = 8;

// Builds the intro, a blank line, the first kListedPaths paths one per line, a count of the rest,
// then the advice. With 11 paths left, 8 are listed and kMoreLeftText is formatted with 3.
std::wstring PartlyRemovedText(const std::vector<std::wstring>& left) {
    std::wstring text = kPartlyRemovedText;
    text += L"\n\n";
    for (size_t i = 0; i < left.size() && i < kListedPaths; ++i) text += left[i] + L"\n";
    if (left.size() > kListedPaths) {
        wchar_t more[64];
        // swprintf writes at most 64 characters, terminator included, into the buffer.
        swprintf(more, 64, kMoreLeftText, static_cast<unsigned>(left.size() - kListedPaths));
        text += std::wstring(more) + L"\n";
    }
    return text + L"\n" + kPartlyRemovedAdvice;
}

}  // namespace

int ExitCodeOf(UninstallResult result) { return static_cast<int>(result); }

UninstallResult ResultOfRemoval(const std::vector<std::wstring>& left) {
    return left.empty() ? UninstallResult::Removed : UninstallResult::PartlyRemoved;
}

ResultMessage MessageFor(UninstallResult result, const std::vector<std::wstring>& left) {
    switch (result) {
        case UninstallResult::Removed: return {kRemovedText, MB_ICONINFORMATION};
        // An empty text tells the caller to show no box.
        case UninstallResult::Declined: return {};
        case UninstallResult::BrowserRunning: return {kBrowserRunningText, MB_ICONWARNING};
        case UninstallResult::PartlyRemoved: return {PartlyRemovedText(left), MB_ICONWARNING};
        case UninstallResult::NotAnInstall: return {kNotAnInstallText, MB_ICONWARNING};
        case UninstallResult::CopyNotStarted: return {kCopyNotStartedText, MB_ICONWARNING};
        case UninstallResult::NotRegistered: return {kNotRegisteredText, MB_ICONWARNING};
    }
    // Reached only for a value outside the enum's named cases, which gets no message.
    return {};
}
