// Removing an earlier install's files: only what its list names, never the profile, never
// through a link; a file in use is moved aside or stays listed.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoBrowser.h"
#include "PackageBuilder.h"
#include "RunningProgram.h"
#include "TempDir.h"
#include "engine/InstalledFilesList.h"
#include "engine/LongPath.h"
#include "engine/OldFileRemoval.h"

namespace {

using package_test::CopyDemoBrowser;
using package_test::ReadFolders;
using package_test::ReadTree;
using Files = std::map<std::wstring, std::string>;
using testing_support::PathExists;
using testing_support::RunningProgram;
using testing_support::WriteWholeFile;

void Plant(const std::wstring& root, const Files& files) { ASSERT_TRUE(package_test::PlantTree(root, files)); }

void WriteList(const std::wstring& installDir, const std::vector<std::wstring>& names) {
    std::string text = InstalledFilesHeader();
    for (const std::wstring& name : names) text += InstalledFilesLine(name);
    Plant(installDir, {{kInstalledFilesList, text}});
}

TEST(MoveAside, MovesARunningProgramsFileAside) {
    testing_support::TempDir temp;
    const std::wstring path = temp.path() + L"busy.exe";
    ASSERT_TRUE(CopyDemoBrowser(path));
    RunningProgram program(path);
    ASSERT_TRUE(program.running());
    EXPECT_TRUE(MoveAside(path));
    EXPECT_FALSE(PathExists(path));
    EXPECT_TRUE(PathExists(path + L".tmp"));
}

TEST(MoveAside, FailsWhenTheAsideNameIsTaken) {
    testing_support::TempDir temp;
    const std::wstring path = temp.path() + L"busy.exe";
    ASSERT_TRUE(WriteWholeFile(path, "busy"));
    ASSERT_TRUE(WriteWholeFile(path + L".tmp", "from an earlier attempt"));
    EXPECT_FALSE(MoveAside(path));
    EXPECT_TRUE(PathExists(path));
    EXPECT_FALSE(MoveAside(temp.path() + L"missing.dll"));
}

// Listed files go with the folders they leave empty; the person's files, the profile and a
// file in use stay, and the file in use is handed back to be listed again.
TEST(ClearEarlierInstall, RemovesOnlyListedProgramFiles) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    Plant(dir, {{L"App\\VyrBrowserC.exe", "old browser"},
                {L"App\\old.dll", "old library"},
                {L"App\\plugins\\a\\flash.dll", "old plugin"},
                {L"App\\readme-mine.txt", "the person's"},
                {L"App\\locales\\mine.pak", "the person's"},
                {L"App\\locales\\zh-CN.pak", "old"},
                {L"App\\old.dll.tmp", "moved aside by the earlier install"},
                {L"User Data\\Local State", "the person's key"},
                {L"notes.txt", "the person's"}});
    const std::wstring busy = dir + L"App\\busy.exe";
    ASSERT_TRUE(CopyDemoBrowser(busy));
    RunningProgram program(busy);
    ASSERT_TRUE(program.running());
    WriteList(dir, {L"App\\VyrBrowserC.exe", L"App\\old.dll", L"App\\plugins\\a\\flash.dll", L"App\\locales\\zh-CN.pak",
                    L"App\\old.dll.tmp", L"App\\busy.exe", L"User Data\\Local State", L"App\\never-there.dll"});

    EXPECT_EQ(std::vector<std::wstring>{L"App\\busy.exe"}, ClearEarlierInstall(ExtendedFolderPath(dir)));
    Files files = ReadTree(dir);
    files.erase(kInstalledFilesList);
    files.erase(L"App\\busy.exe");
    EXPECT_EQ((Files{{L"App\\readme-mine.txt", "the person's"},
                     {L"App\\locales\\mine.pak", "the person's"},
                     {L"User Data\\Local State", "the person's key"},
                     {L"notes.txt", "the person's"}}),
              files);
    EXPECT_EQ(0u, ReadFolders(dir).count(L"App\\plugins")) << "emptied folders go";
    EXPECT_TRUE(PathExists(busy));
}

TEST(ClearEarlierInstall, WithoutAListNothingIsRemoved) {
    testing_support::TempDir temp;
    Plant(temp.path(), {{L"App\\VyrBrowserC.exe", "x"}, {L"SetupPacket.7z", "y"}});
    EXPECT_TRUE(ClearEarlierInstall(ExtendedFolderPath(temp.path())).empty());
    EXPECT_EQ(2u, ReadTree(temp.path()).size());
}

// A listed name below a linked folder is not reached: the link may lead anywhere. Wine makes
// no links itself; the test's fixture step makes a Unix folder link, which Wine shows as a
// folder with the reparse-point attribute (VYR_LINK_FIXTURE: install\App\plugins ->
// outside\, outside\precious.txt, install\App\old.dll).
TEST(ClearEarlierInstall, NeverPassesThroughALinkedFolder) {
    const std::wstring fixture = VYR_LINK_FIXTURE;
    const std::wstring link = fixture + L"install\\App\\plugins";
    const DWORD attributes = GetFileAttributesW(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no link fixture (run through ctest)";
    ASSERT_EQ(FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY,
              attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
    ASSERT_TRUE(PathExists(link + L"\\precious.txt"));
    WriteList(fixture + L"install\\", {L"App\\plugins\\precious.txt", L"App\\old.dll"});

    EXPECT_TRUE(ClearEarlierInstall(ExtendedFolderPath(fixture + L"install")).empty());
    EXPECT_TRUE(PathExists(fixture + L"outside\\precious.txt"));
    EXPECT_TRUE(PathExists(link)) << "the link itself is not on the list";
    EXPECT_FALSE(PathExists(fixture + L"install\\App\\old.dll"));
}

}  // namespace
