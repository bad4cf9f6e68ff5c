/*
 * Keeps a per-user registry mark of a failed install and picks the failure page's variant from it.
 * The first failure writes the mark and sets failedFirst, a failure with the mark already present
 * sets failedAgain, and ClearInstallFailureMark deletes the value. A missing key or value reads as
 * no earlier failure.
 */
#include "ui/FailurePage.h"

#include "ui/FailureTexts.h"
#include "ui/InstallerWindow.h"
#include "win/Handles.h"

namespace {

constexpr wchar_t kMarkKeyPath[] = L"SOFTWARE\\VyrBrowserC";
constexpr wchar_t kMarkValueName[] = L"INSTALLERROR";
constexpr REGSAM kMarkKeyAccess = KEY_READ | KEY_WRITE;
constexpr DWORD kEarlierFailure = 1;

bool HasEarlierFailure() {
    win::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kMarkKeyPath, 0, kMarkKeyAccess, key.put()) != ERROR_SUCCESS) return false;
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof value;
    // The read succeeds only for a value that fits the four-byte buffer. The size check rejects a
    // shorter value, and MarkShowsEarlierFailure also requires the REG_DWORD type and a non-zero
    // value.
    const bool read = RegQueryValueExW(key.get(), kMarkValueName, nullptr, &type, reinterpret_cast<BYTE*>(&value),
                                       &size) == ERROR_SUCCESS;
    return MarkShowsEarlierFailure(read && size == sizeof value, type, value);
}

void WriteFailureMark() {
    win::UniqueRegKey key;
    // If the key cannot be created, the mark is silently not written, so the next failure again
    // counts as a first one.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kMarkKeyPath, 0, nullptr, 0, kMarkKeyAccess, nullptr, key.put(),
                        nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key.get(), kMarkValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kEarlierFailure),
                   sizeof kEarlierFailure);
}

}  // namespace

bool MarkShowsEarlierFailure(bool readSucceeded, DWORD type, DWORD value) {
    return readSucceeded && type == REG_DWORD && value != 0;
}

bool IsOnFeedbackLink(POINT clientPoint, SIZE linkSize) {
    // Both edges are inclusive; for example, with a 150-by-20 link, (390, 360) is on it and (391,
    // 360) is not.
    return clientPoint.x >= kFeedbackLinkOrigin.x && clientPoint.x <= kFeedbackLinkOrigin.x + linkSize.cx &&
           clientPoint.y >= kFeedbackLinkOrigin.y && clientPoint.y <= kFeedbackLinkOrigin.y + linkSize.cy;
}

void ShowInstallFailure(InstallerWindow& window) {
    if (HasEarlierFailure()) {
        // Returns without writing, because the stored mark already records a failure.
        window.failedAgain = 1;
        return;
    }
    WriteFailureMark();
    window.failedFirst = 1;
}

void ClearInstallFailureMark() {
    win::UniqueRegKey key;
    // Opening the existing key instead of creating it leaves nothing behind when there never was a
    // mark.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kMarkKeyPath, 0, kMarkKeyAccess, key.put()) != ERROR_SUCCESS) return;
    RegDeleteValueW(key.get(), kMarkValueName);
}
