// Step 1 against the real registry, with HKEY_CURRENT_USER redirected into a scratch key.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ScratchRegistry.h"
#include "StepsTestSupport.h"
#include "TempDir.h"
#include "UninstallEntryChecks.h"
#include "engine/DUduzoLogic.h"
#include "product/ProductFacts.h"

using namespace steps_test;
using testing_support::ScratchRegistry;
using testing_support::TempDir;

namespace {

// An install directory holding App\VyrBrowserC.exe copied from `browser` (none when empty).
void PlaceBrowser(const std::wstring& installDir, const std::wstring& browser) {
    ASSERT_TRUE(CreateFolders(installDir + L"App\\"));
    if (!browser.empty()) {
        ASSERT_TRUE(CopyProgram(browser, installDir + L"App\\VyrBrowserC.exe"));
    }
}

// Runs only the registration step on a fresh job. The tests treat a nonzero result as success and
// zero as failure.
int RunStep(const std::wstring& installDir) {
    DUduzoLogic job;
    job.installDir = installDir;
    return job.RegisterUninstallInfo();
}

// The fixture whose version block the tests expect to appear as DisplayVersion "7.3".
const std::wstring kVersionedBrowser = ProgramFolder() + L"steps_versioned_fixture.exe";
// The test program itself carries no version block.
const std::wstring kUnversionedBrowser = ProgramFolder() + L"steps_registry_tests.exe";

}  // namespace

TEST(RegisterUninstallInfo, WritesTheTenValuesWithTypesAndSizes) {
    ScratchRegistry registry;
    TempDir dir;
    PlaceBrowser(dir.path(), kVersionedBrowser);

    ASSERT_NE(0, RunStep(dir.path()));

    ExpectUninstallEntry(dir.path(), L"7.3");
}

TEST(RegisterUninstallInfo, ReinstallReplacesTheTenAndKeepsForeignValues) {
    ScratchRegistry registry;
    const std::wstring oldDir = L"D:\\Old\\Place\\";
    const std::wstring foreign = L"left by an earlier version";
    const DWORD one = 1;
    // Each old string is stored as just its first 8 bytes, four characters with no terminating
    // NUL, so the rewritten values must differ in both size and data. NoModify and NoRepair start
    // at 1, where the step writes 0.
    for (const wchar_t* name : {L"DisplayName", L"UninstallString", L"DisplayIcon", L"DisplayVersion",
                                L"InstallDate", L"URLInfoAbout", L"Publisher", L"InstallLocation"})
        ASSERT_TRUE(WriteRawValue(UninstallKeyPath, name, REG_SZ, oldDir.c_str(), 8));
    ASSERT_TRUE(WriteRawValue(UninstallKeyPath, L"NoModify", REG_DWORD, &one, sizeof(one)));
    ASSERT_TRUE(WriteRawValue(UninstallKeyPath, L"NoRepair", REG_DWORD, &one, sizeof(one)));
    // A value the step does not own, stored with its NUL as (size + 1) * 2 bytes; it must survive
    // the reinstall unchanged.
    ASSERT_TRUE(WriteRawValue(UninstallKeyPath, L"Comments", REG_SZ, foreign.c_str(),
                              static_cast<DWORD>((foreign.size() + 1) * 2)));
    TempDir dir;
    PlaceBrowser(dir.path(), kVersionedBrowser);

    ASSERT_NE(0, RunStep(dir.path()));

    ExpectUninstallEntry(dir.path(), L"7.3");
    ExpectString(L"Comments", foreign);
}

TEST(RegisterUninstallInfo, BrowserWithoutVersionLeavesAnEarlierDisplayVersion) {
    struct Row { const char* what; std::wstring browser; };
    // Both rows leave the step with no version to read: a browser without a version block, and no
    // browser file at all.
    const Row rows[] = {{"no version block", kUnversionedBrowser}, {"no browser file", L""}};
    for (const Row& row : rows) {
        ScratchRegistry registry;
        const std::wstring earlier = L"0.9";
        // "0.9" takes exactly 8 bytes, three characters and the NUL, so it matches ExpectString
        // only if the step leaves it as it was.
        ASSERT_TRUE(WriteRawValue(UninstallKeyPath, L"DisplayVersion", REG_SZ, earlier.c_str(), 8));
        TempDir dir;
        PlaceBrowser(dir.path(), row.browser);

        EXPECT_NE(0, RunStep(dir.path())) << row.what;

        ExpectString(L"DisplayVersion", earlier);
        // DisplayIcon is still written, so the rest of the entry goes in even when the version is
        // skipped.
        ExpectString(L"DisplayIcon", dir.path() + L"App\\VyrBrowserC.exe");
    }
}

TEST(RegisterUninstallInfo, WithoutVersionAndEarlierEntryNoDisplayVersionIsWritten) {
    ScratchRegistry registry;
    TempDir dir;
    PlaceBrowser(dir.path(), kUnversionedBrowser);
    ASSERT_NE(0, RunStep(dir.path()));
    RegValue value;
    // InstallDate being present shows that the step wrote the entry, so the missing DisplayVersion
    // is a skip rather than an absent key.
    EXPECT_FALSE(ReadValue(UninstallKeyPath, L"DisplayVersion", &value));
    EXPECT_TRUE(ReadValue(UninstallKeyPath, L"InstallDate", &value));
}

TEST(RegisterUninstallInfo, DirectoryEndingInSlashIsKeptAsTyped) {
    ScratchRegistry registry;
    // No browser is placed here. The path with forward slashes is stored untouched, and "App\"
    // follows its trailing slash directly.
    ASSERT_NE(0, RunStep(L"D:/Vyr/Browser/"));
    ExpectString(L"InstallLocation", L"D:/Vyr/Browser/");
    ExpectString(L"UninstallString", L"D:/Vyr/Browser/App\\VyrBrowserCUninstall.exe");
    ExpectString(L"DisplayIcon", L"D:/Vyr/Browser/App\\VyrBrowserC.exe");
}

TEST(RegisterUninstallInfo, UninstallerPathWithASpaceIsQuotedAndTheOtherPathsAreNot) {
    ScratchRegistry registry;
    // Only UninstallString gets surrounding quotes when the folder holds a space; DisplayIcon and
    // InstallLocation stay bare.
    ASSERT_NE(0, RunStep(L"D:\\My Apps\\Vyr\\"));
    ExpectString(L"UninstallString", L"\"D:\\My Apps\\Vyr\\App\\VyrBrowserCUninstall.exe\"");
    ExpectString(L"DisplayIcon", L"D:\\My Apps\\Vyr\\App\\VyrBrowserC.exe");
    ExpectString(L"InstallLocation", L"D:\\My Apps\\Vyr\\");
}

TEST(RegisterUninstallInfo, KeyThatCannotBeCreatedFailsTheStepWithTheRegistryError) {
    ScratchRegistry registry;
    // A volatile parent refuses the non-volatile uninstall key.
    HKEY parent = nullptr;
    // The parent is created under the redirected HKCU, so it lies inside the scratch tree that
    // ScratchRegistry deletes.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                                             0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &parent, nullptr));
    RegCloseKey(parent);
    // The job stays alive while the error is read: its destructor deletes a file.
    DUduzoLogic job;
    job.installDir = L"D:\\Vyr\\";
    // The error code is preset to a value the step would not produce, so the later check proves
    // the failing step set the last error itself.
    SetLastError(0xdeadbeef);
    EXPECT_EQ(0, job.RegisterUninstallInfo());
    EXPECT_EQ(static_cast<DWORD>(ERROR_CHILD_MUST_BE_VOLATILE), GetLastError());
    RegValue value;
    // No DisplayName under the key shows that no part of the entry was written.
    EXPECT_FALSE(ReadValue(UninstallKeyPath, L"DisplayName", &value));
}
