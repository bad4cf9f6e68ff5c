// HasWritePermission on what Wine reports for real folders. Wine answers a DACL request
// with allow entries made from the Unix mode and does not keep deny entries a test sets,
// so the deny decision itself is covered by the table in RulesTest.cpp.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "StepsTestSupport.h"
#include "TempDir.h"
#include "steps/WritePermission.h"

using steps_test::Narrow;

namespace {

// A drive letter that names no drive here, as "X:".
std::wstring MissingDrive() {
    const DWORD drives = GetLogicalDrives();
    for (int letter = 'Y'; letter > 'D'; --letter)
        if ((drives & (1u << (letter - 'A'))) == 0) return std::wstring(1, wchar_t(letter)) + L":";
    return L"";
}

}  // namespace

TEST(HasWritePermission, JudgesTheNearestExistingFolder) {
    testing_support::TempDir dir;
    const std::wstring missingDrive = MissingDrive();
    ASSERT_FALSE(missingDrive.empty());
    struct Row { std::wstring path; bool writable; };
    const Row rows[] = {
        {dir.path(), true},
        {dir.path().substr(0, dir.path().size() - 1), true},
        {dir.path() + L"not\\there\\yet\\", true},
        {dir.path() + L"not/there/yet", true},
        {dir.path() + std::wstring(300, L'a'), true},  // cut to 260 characters first
        {L"C:\\", true},
        {missingDrive + L"\\Vyr\\VyrBrowserC\\", false},
        {missingDrive + L"\\", false},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].writable, HasWritePermission(rows[i].path.c_str()))
            << "row " << i << ": " << Narrow(rows[i].path.substr(0, 80));
}

TEST(HasWritePermission, NullOrEmptyIsAnInvalidParameter) {
    for (const wchar_t* path : {static_cast<const wchar_t*>(nullptr), L""}) {
        SetLastError(0xdeadbeef);
        EXPECT_FALSE(HasWritePermission(path));
        EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
    }
}
