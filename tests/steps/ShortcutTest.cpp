// CreateShortcut on real files, read back through IShellLinkW.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "StepsTestSupport.h"
#include "TempDir.h"
#include "steps/Shortcut.h"

using namespace steps_test;
using testing_support::PathExists;
using testing_support::TempDir;

namespace {

// Tests CreateShortcut by writing .lnk files into a scratch folder and reading them back through
// LoadShortcut, with ExpectShortcut as the shared check. Target and description round-trip, a null
// description reads back empty, and a target need not exist. An existing file is replaced whether
// or not it holds a shortcut. A null target or file fails with ERROR_INVALID_PARAMETER and writes
// nothing. A file that cannot be written makes CreateShortcut return false with a failing HRESULT
// as the last error.
void ExpectShortcut(const std::wstring& file, const std::wstring& target, const std::wstring& description) {
    ShortcutFields fields;
    ASSERT_TRUE(LoadShortcut(file, &fields)) << Narrow(file);
    EXPECT_EQ(target, fields.target) << Narrow(file);
    EXPECT_EQ(description, fields.description) << Narrow(file);
}

}  // namespace

TEST(CreateShortcut, WritesTargetAndDescription) {
    // The shell link object is created through COM, so an apartment is held for the whole test.
    ComApartment com;
    TempDir dir;
    // The shell link turns "/" in a target into "\\".
    struct Row { const wchar_t* description; std::wstring target, storedTarget; const wchar_t* storedDescription; };
    const Row rows[] = {
        {L"Vyr浏览器", L"C:\\Vyr\\App\\VyrBrowserC.exe", L"C:\\Vyr\\App\\VyrBrowserC.exe", L"Vyr浏览器"},
        {nullptr, L"C:\\Vyr\\App\\VyrBrowserCUninstall.exe", L"C:\\Vyr\\App\\VyrBrowserCUninstall.exe", L""},
        {L"", L"D:/Vyr/App\\VyrBrowserC.exe", L"D:\\Vyr\\App\\VyrBrowserC.exe", L""},
        {L"target need not exist", dir.path() + L"missing.exe", dir.path() + L"missing.exe", L"target need not exist"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Each row gets its own file, so one row's result cannot mask another's.
        const std::wstring file = dir.path() + L"link" + std::to_wstring(i) + L".lnk";
        ASSERT_TRUE(CreateShortcut(rows[i].description, rows[i].target.c_str(), file.c_str())) << "row " << i;
        ExpectShortcut(file, rows[i].storedTarget, rows[i].storedDescription);
    }
}

TEST(CreateShortcut, ReplacesAnExistingFile) {
    ComApartment com;
    TempDir dir;
    const std::wstring file = dir.path() + L"Vyr浏览器.lnk";
    ASSERT_TRUE(CreateShortcut(L"old", L"C:\\Old\\old.exe", file.c_str()));
    ASSERT_TRUE(CreateShortcut(L"new", L"C:\\New\\new.exe", file.c_str()));
    ExpectShortcut(file, L"C:\\New\\new.exe", L"new");

    // Overwriting with bytes that are not a shortcut shows that replacing succeeds without the old
    // file being a valid shortcut.
    ASSERT_TRUE(testing_support::WriteWholeFile(file, "not a shortcut"));
    ASSERT_TRUE(CreateShortcut(L"again", L"C:\\New\\again.exe", file.c_str()));
    ExpectShortcut(file, L"C:\\New\\again.exe", L"again");
}

TEST(CreateShortcut, NullTargetOrFileIsAnInvalidParameter) {
    ComApartment com;
    TempDir dir;
    const std::wstring file = dir.path() + L"x.lnk";
    struct Row { const wchar_t* target; const wchar_t* file; };
    const Row rows[] = {{nullptr, file.c_str()}, {L"C:\\x.exe", nullptr}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        // The sentinel shows the error read afterwards was set by CreateShortcut itself, not left
        // over from earlier calls.
        SetLastError(0xdeadbeef);
        EXPECT_FALSE(CreateShortcut(L"x", rows[i].target, rows[i].file)) << "row " << i;
        EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError()) << "row " << i;
    }
    // Neither failing row leaves a file behind.
    EXPECT_FALSE(PathExists(file));
}

TEST(CreateShortcut, FileThatCannotBeWrittenFailsWithTheSaveResult) {
    ComApartment com;
    TempDir dir;
    // A folder named like the shortcut makes that path impossible to write as a file.
    ASSERT_TRUE(CreateDirectoryW((dir.path() + L"taken.lnk").c_str(), nullptr));
    struct Row { const char* what; std::wstring file; };
    const Row rows[] = {
        {"folder missing", dir.path() + L"missing\\x.lnk"},
        {"a folder has the name", dir.path() + L"taken.lnk"},
    };
    for (const Row& row : rows) {
        SetLastError(0);
        EXPECT_FALSE(CreateShortcut(L"x", L"C:\\x.exe", row.file.c_str())) << row.what;
        const DWORD error = GetLastError();
        // The last error holds the save HRESULT. FAILED tests its sign bit, so a small positive
        // Win32 code would not pass.
        EXPECT_TRUE(FAILED(static_cast<HRESULT>(error))) << row.what << ": last error " << std::hex << error;
    }
    // CreateShortcut does not create a missing parent folder.
    EXPECT_FALSE(PathExists(dir.path() + L"missing"));
}
