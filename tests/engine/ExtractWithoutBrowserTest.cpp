// Step 0 with a package that lacks the browser's main executable: the step waits a few
// seconds for it, then fails instead of waiting forever.
#include <windows.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "PackageBuilder.h"
#include "TempDir.h"
#include "engine/DUduzoLogic.h"

TEST(ExtractPackage, GivesUpWaitingForAMissingMainExecutable) {
    testing_support::TempDir temp;
    DUduzoLogic job;
    job.SetInstallDir(temp.path().c_str());

    const ULONGLONG started = GetTickCount64();
    EXPECT_EQ(0, job.ExtractPackage());
    const ULONGLONG waited = GetTickCount64() - started;
    EXPECT_GE(waited, 4000u) << "the wait is a few seconds";
    EXPECT_LT(waited, 60000u) << "the wait is bounded";

    const std::map<std::wstring, std::string> files = package_test::ReadTree(temp.path());
    EXPECT_EQ(1u, files.count(L"App\\readme.txt")) << "the package's files are written";
    EXPECT_EQ(0u, files.count(L"SetupPacket.7z")) << "the package file is removed after a failure too";
}
