/*
 * Checks the uninstall entry under UninstallKeyPath value by value. Each value is read back raw
 * and compared for type, byte size and bytes. ExpectUninstallEntry builds the ten expected values
 * from the install folder and the version, using StringBytes and DwordBytes for the encodings.
 */
#include "UninstallEntryChecks.h"

#include <gtest/gtest.h>

#include "StepsTestSupport.h"
#include "product/ProductFacts.h"
#include "steps/UninstallValues.h"

namespace steps_test {

void ExpectValue(const wchar_t* name, DWORD type, const std::vector<BYTE>& data) {
    RegValue value;
    // ASSERT_TRUE returns from this helper only, so a missing value skips its own checks while the
    // caller goes on to the next value.
    ASSERT_TRUE(ReadValue(UninstallKeyPath, name, &value)) << Narrow(name) << " is missing";
    EXPECT_EQ(type, value.type) << Narrow(name);
    EXPECT_EQ(data.size(), value.data.size()) << Narrow(name) << ": byte size";
    EXPECT_EQ(data, value.data) << Narrow(name);
}

void ExpectString(const wchar_t* name, const std::wstring& text) {
    ExpectValue(name, REG_SZ, StringBytes(text));
}

std::wstring Today() {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    return FormatInstallDate(now.wYear, now.wMonth, now.wDay);
}

// installDir is joined directly with "App\", so it must already end with a separator.
void ExpectUninstallEntry(const std::wstring& installDir, const std::wstring& displayVersion) {
    ExpectString(L"DisplayName", L"Vyr浏览器");
    ExpectString(L"UninstallString", installDir + L"App\\VyrBrowserCUninstall.exe");
    ExpectString(L"DisplayIcon", installDir + L"App\\VyrBrowserC.exe");
    ExpectString(L"DisplayVersion", displayVersion);
    ExpectString(L"InstallDate", Today());
    ExpectString(L"URLInfoAbout", L"www.vyrbrowser.com");
    ExpectString(L"Publisher", L"Quellfarn");
    ExpectString(L"InstallLocation", installDir);
    ExpectValue(L"NoModify", REG_DWORD, DwordBytes(0));
    ExpectValue(L"NoRepair", REG_DWORD, DwordBytes(0));
}

}  // namespace steps_test
