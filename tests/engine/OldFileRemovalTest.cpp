// Removing an earlier install's files: deleting, moving aside, and where clearing stops.
#include <windows.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "DemoBrowser.h"
#include "PackageBuilder.h"
#include "RunningProgram.h"
#include "TempDir.h"
#include "engine/OldFileRemoval.h"

namespace {

using package_test::CopyDemoBrowser;
using package_test::ReadTree;
using Files = std::map<std::wstring, std::string>;
using testing_support::RunningProgram;
using testing_support::WriteWholeFile;

TEST(DeleteOrMoveAside, DeletesAFreeFile) {
    testing_support::TempDir temp;
    ASSERT_TRUE(WriteWholeFile(temp.path() + L"old.dll", "old"));
    EXPECT_TRUE(DeleteOrMoveAside(temp.path() + L"old.dll"));
    EXPECT_TRUE(ReadTree(temp.path()).empty());
}

TEST(DeleteOrMoveAside, MovesARunningProgramsFileAside) {
    testing_support::TempDir temp;
    const std::wstring path = temp.path() + L"busy.exe";
    ASSERT_TRUE(CopyDemoBrowser(path));
    RunningProgram program(path);
    ASSERT_TRUE(program.running());
    EXPECT_TRUE(DeleteOrMoveAside(path));
    EXPECT_FALSE(testing_support::PathExists(path));
    EXPECT_TRUE(testing_support::PathExists(path + L".tmp"));
}

TEST(DeleteOrMoveAside, FailsWhenTheAsideNameIsTaken) {
    testing_support::TempDir temp;
    const std::wstring path = temp.path() + L"busy.exe";
    ASSERT_TRUE(CopyDemoBrowser(path));
    RunningProgram program(path);
    ASSERT_TRUE(program.running());
    ASSERT_TRUE(WriteWholeFile(path + L".tmp", "from an earlier attempt"));
    EXPECT_FALSE(DeleteOrMoveAside(path));
    EXPECT_TRUE(testing_support::PathExists(path));
    EXPECT_FALSE(DeleteOrMoveAside(temp.path() + L"missing.dll"));
}

// A file that can be neither deleted nor moved stops the clearing of its own folder; the
// other top-level entries are still cleared.
TEST(ClearInstallDirectory, AStuckFileStopsOnlyItsOwnFolder) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    ASSERT_TRUE(CreateDirectoryW((dir + L"App").c_str(), nullptr));
    const std::wstring busy = dir + L"App\\busy.exe";
    ASSERT_TRUE(CopyDemoBrowser(busy));
    RunningProgram program(busy);
    ASSERT_TRUE(program.running());
    ASSERT_TRUE(WriteWholeFile(busy + L".tmp", "from an earlier attempt"));
    ASSERT_TRUE(CreateDirectoryW((dir + L"User Data").c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(dir + L"User Data\\History", "old"));
    ASSERT_TRUE(WriteWholeFile(dir + L"top.txt", "old"));

    EXPECT_FALSE(ClearDirectory(dir + L"App"));
    EXPECT_TRUE(ClearInstallDirectory(dir));
    const Files files = ReadTree(dir);
    EXPECT_EQ(1u, files.count(L"App\\busy.exe"));
    EXPECT_EQ(0u, files.count(L"User Data\\History"));
    EXPECT_EQ(1u, files.count(L"top.txt")) << "a file the product did not put there";
}

TEST(IsProductEntry, OnlyThePackagesFoldersAndThePackageFile) {
    const struct {
        const wchar_t* name;
        bool isDirectory;
        bool product;
    } cases[] = {
        {L"App", true, true},
        {L"User Data", true, true},
        {L"app", true, true},
        {L"USER DATA", true, true},
        {L"SetupPacket.7z", false, true},
        {L"setuppacket.7Z", false, true},
        {L"App", false, false},
        {L"SetupPacket.7z", true, false},
        {L"Data", true, false},
        {L"Apps", true, false},
        {L"User Data2", true, false},
        {L"SetupPacket.7z.tmp", false, false},
        {L"Documents", true, false},
        {L"notes.txt", false, false},
        {L"", true, false},
    };
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row)
        EXPECT_EQ(cases[row].product, IsProductEntry(cases[row].name, cases[row].isDirectory))
            << "row " << row << ": " << testing::PrintToString(std::wstring(cases[row].name));
}

TEST(ClearInstallDirectory, FailsForAFolderThatCannotBeListed) {
    testing_support::TempDir temp;
    EXPECT_FALSE(ClearInstallDirectory(temp.path() + L"missing\\"));
    EXPECT_TRUE(ClearDirectory(temp.path() + L"missing\\")) << "nothing to clear is not a failure";
}

// A linked folder inside an earlier install may point anywhere: its target's files stay.
// Wine makes no links itself; the test's fixture step makes a Unix folder link, which Wine
// shows as a folder with the reparse-point attribute (VYR_LINK_FIXTURE: install\link ->
// outside\, outside\precious.txt).
TEST(ClearInstallDirectory, DoesNotEnterLinkedFolders) {
    const std::wstring fixture = VYR_LINK_FIXTURE;
    const std::wstring link = fixture + L"install\\link";
    const DWORD attributes = GetFileAttributesW(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no link fixture (run through ctest)";
    ASSERT_EQ(FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY,
              attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
    ASSERT_TRUE(testing_support::PathExists(link + L"\\precious.txt"));

    EXPECT_TRUE(ClearInstallDirectory(fixture + L"install\\"));
    EXPECT_TRUE(ClearDirectory(fixture + L"install"));
    EXPECT_TRUE(testing_support::PathExists(fixture + L"outside\\precious.txt"));
    EXPECT_FALSE(testing_support::PathExists(fixture + L"install\\old.dll"));
}

}  // namespace
