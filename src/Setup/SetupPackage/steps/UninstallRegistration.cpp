// Step 1: the browser's entry in the current user's installed-programs list.
#include <windows.h>

#include <string>

#include "engine/DUduzoLogic.h"
#include "steps/FileVersion.h"
#include "product/ProductFacts.h"
#include "steps/ProductSite.h"
#include "steps/UninstallValues.h"
#include "win/Handles.h"

namespace {

// Strings are stored with their terminating NUL. Single value writes are not checked:
// once the key is open the step succeeds.
void WriteString(HKEY key, const wchar_t* name, const std::wstring& text) {
    // The byte count includes the NUL, so "ab" is stored as 6 bytes.
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void WriteDword(HKEY key, const wchar_t* name, DWORD value) {
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

}  // namespace

int DUduzoLogic::RegisterUninstallInfo() {
    win::UniqueRegKey key;
    // Creates the key or opens the existing one, so a reinstall overwrites the same values.
    const LONG created = RegCreateKeyExW(HKEY_CURRENT_USER, UninstallKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_READ | KEY_WRITE, nullptr, key.put(), nullptr);
    if (created != ERROR_SUCCESS) {
        // The registry call returns its error instead of setting the last error, so it is copied
        // there for the caller.
        SetLastError(static_cast<DWORD>(created));
        return FALSE;
    }
    // installDir ends with a separator, so the executable's relative name is simply appended.
    const std::wstring browser = installDir + kMainExecutable;
    WriteString(key.get(), L"DisplayName", kProductDisplayName);
    WriteString(key.get(), L"UninstallString", FormatUninstallCommand(installDir + kUninstallerRelativePath));
    WriteString(key.get(), L"DisplayIcon", browser);
    uint32_t major = 0;
    uint32_t minor = 0;
    // DisplayVersion is written only when the browser's version block can be read; otherwise the
    // entry has none.
    if (GetFileVersion(browser.c_str(), &major, &minor))
        WriteString(key.get(), L"DisplayVersion", FormatDisplayVersion(major, minor));
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    // Uses the local date, padded with blanks by FormatInstallDate.
    WriteString(key.get(), L"InstallDate", FormatInstallDate(now.wYear, now.wMonth, now.wDay));
    WriteString(key.get(), L"URLInfoAbout", kProductSiteHost);
    WriteString(key.get(), L"Publisher", kPublisher);
    // QueryInstallLocation reads this value back on a later install or during browser shutdown.
    WriteString(key.get(), kInstallLocationValueName, installDir);
    WriteDword(key.get(), L"NoModify", 0);
    WriteDword(key.get(), L"NoRepair", 0);
    return TRUE;
}
