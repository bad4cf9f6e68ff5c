// GetFileVersion on real files, through the delay-loaded version library.
#include <gtest/gtest.h>

#include <windows.h>

#include "StepsTestSupport.h"
#include "TempDir.h"
#include "steps/FileVersion.h"

using namespace steps_test;

TEST(GetFileVersion, ReadsMajorAndMinorOfTheFileVersion) {
    // Sentinel values show that both outputs are written on success.
    uint32_t major = 0xdead, minor = 0xbeef;
    ASSERT_TRUE(GetFileVersion((ProgramFolder() + L"steps_versioned_fixture.exe").c_str(), &major, &minor));
    EXPECT_EQ(7u, major);
    EXPECT_EQ(3u, minor);
}

TEST(GetFileVersion, FailsWithTheLastErrorOfEachCase) {
    testing_support::TempDir dir;
    ASSERT_TRUE(testing_support::WriteWholeFile(dir.path() + L"text.exe", "not a program"));
    struct Row { const char* what; std::wstring path; bool null; DWORD error; };
    // The null and the empty path both expect ERROR_INVALID_PARAMETER, while a missing file gives
    // ERROR_FILE_NOT_FOUND.
    const Row rows[] = {
        {"null path", L"", true, ERROR_INVALID_PARAMETER},
        {"empty path", L"", false, ERROR_INVALID_PARAMETER},
        {"missing file", dir.path() + L"missing.exe", false, ERROR_FILE_NOT_FOUND},
        {"program without version block", ProgramFolder() + L"steps_registry_tests.exe", false, 0},
        {"not a program", dir.path() + L"text.exe", false, 0},
    };
    for (const Row& row : rows) {
        uint32_t major = 0xdead, minor = 0xbeef;
        // A sentinel last error proves that rows with an expected code really set it; rows with
        // error 0 check only that both outputs keep their sentinels.
        SetLastError(0xdeadbeef);
        EXPECT_FALSE(GetFileVersion(row.null ? nullptr : row.path.c_str(), &major, &minor)) << row.what;
        if (row.error != 0) {
            EXPECT_EQ(row.error, GetLastError()) << row.what;
        }
        EXPECT_EQ(0xdeadu, major) << row.what;
        EXPECT_EQ(0xbeefu, minor) << row.what;
    }
}
