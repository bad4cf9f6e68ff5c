// Step 0 in an installer whose carried package does not match the check value the build
// recorded for it: the step fails as a damaged package before it clears or writes anything.
#include <windows.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "PackageBuilder.h"
#include "TempDir.h"
#include "engine/DUduzoLogic.h"

TEST(ExtractPackage, RefusesADamagedPackageAndLeavesAnEarlierInstallAsItWas) {
    testing_support::TempDir temp;
    const std::map<std::wstring, std::string> earlier = {{L"App\\VyrBrowserC.exe", "MZ earlier browser"},
                                                         {L"User Data\\Local State", "{}"},
                                                         {L"SetupPacket.7z", "an earlier run's package"},
                                                         {L"notes.txt", "a person's own file"}};
    for (const auto& file : earlier) {
        const std::wstring path = temp.path() + file.first;
        CreateDirectoryW(path.substr(0, path.find_last_of(L'\\')).c_str(), nullptr);
        ASSERT_TRUE(testing_support::WriteWholeFile(path, file.second));
    }
    DUduzoLogic job;
    job.SetInstallDir(temp.path().c_str());

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(0, job.ExtractPackage());
    EXPECT_EQ(static_cast<DWORD>(ERROR_CRC), GetLastError());
    EXPECT_EQ(earlier, package_test::ReadTree(temp.path()));
}
