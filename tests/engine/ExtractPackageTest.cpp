// Step 0 with the demo package this test program carries: fresh folders, earlier installs,
// files in use and folders that are not installs.
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoBrowser.h"
#include "PackageBuilder.h"
#include "RunningProgram.h"
#include "TempDir.h"
#include "engine/DUduzoLogic.h"
#include "engine/InstalledFilesList.h"
#include "engine/PackageFile.h"
#include "engine/PackageFormat.h"

namespace {

using package_test::ReadFolders;
using package_test::ReadTree;
using Files = std::map<std::wstring, std::string>;
using testing_support::PathExists;
using testing_support::WriteWholeFile;

// The demo product as laid out by the build (VYR_DEMO_TREE, a Windows path ending in "\").
const Files& DemoFiles() {
    static const Files files = ReadTree(VYR_DEMO_TREE);
    return files;
}

// Files below `dir` as the demo product plus `extra`.
Files DemoFilesWith(const Files& extra) {
    Files files = DemoFiles();
    files.insert(extra.begin(), extra.end());
    return files;
}

// Files below `dir` but the install's list of what it wrote.
Files InstalledTree(const std::wstring& dir) {
    Files files = ReadTree(dir);
    files.erase(kInstalledFilesList);
    return files;
}

// The names on the install's list, in order.
std::vector<std::wstring> Listed(const std::wstring& dir) {
    std::string text;
    if (!testing_support::ReadWholeFile(dir + kInstalledFilesList, &text)) return {};
    return ParseInstalledFiles(text);
}

int Extract(const std::wstring& installDir) {
    DUduzoLogic job;
    job.SetInstallDir(installDir.c_str());
    return job.ExtractPackage();
}

void Plant(const std::wstring& root, const Files& files) { ASSERT_TRUE(package_test::PlantTree(root, files)); }

// The package resource is written out byte for byte, and it links beside another compiled
// resource script.
TEST(WritePackageFile, WritesTheCarriedPackageByteForByte) {
    ASSERT_GE(DemoFiles().size(), 5u);
    testing_support::TempDir temp;
    DUduzoLogic job;
    job.SetInstallDir(temp.path().c_str());
    ASSERT_TRUE(WriteWholeFile(temp.path() + L"SetupPacket.7z", "an older, longer package file"));
    ASSERT_TRUE(WritePackageFile(job));
    std::string written, expected;
    ASSERT_TRUE(testing_support::ReadWholeFile(temp.path() + L"SetupPacket.7z", &written));
    ASSERT_TRUE(testing_support::ReadWholeFile(VYR_DEMO_PACKAGE, &expected));
    EXPECT_TRUE(written == expected) << "written " << written.size() << " bytes, package has " << expected.size();

    wchar_t text[64] = {};
    EXPECT_GT(LoadStringW(GetModuleHandleW(nullptr), 1, text, 64), 0) << "the second script's resource is there";
}

// What the folder box asks the drive for: the package file beside the product, and the
// decoded size its header gives.
TEST(CarriedPackageNeeds, IsThePackageAndItsDecodedSize) {
    std::string package;
    ASSERT_TRUE(testing_support::ReadWholeFile(VYR_DEMO_PACKAGE, &package));
    ASSERT_GE(package.size(), 4u);
    const uint32_t decodedSize = ReadLe32(reinterpret_cast<const uint8_t*>(package.data()));
    EXPECT_EQ(CarriedPackageNeeds(), uint64_t{package.size()} + decodedSize);
}

TEST(WritePackageFile, FailsWhenTheFolderIsMissing) {
    testing_support::TempDir temp;
    DUduzoLogic job;
    job.SetInstallDir((temp.path() + L"missing").c_str());
    EXPECT_FALSE(WritePackageFile(job));
}

TEST(ExtractPackage, InstallsIntoAMissingFolderWithMissingParents) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path() + L"Local\\Vyr\\VyrBrowserC\\";
    EXPECT_EQ(1, Extract(dir));
    EXPECT_EQ(DemoFiles(), InstalledTree(dir)) << "no SetupPacket.7z is left behind";
}

// The list names the package file, then every record, each before its file was created.
TEST(ExtractPackage, ListsEveryFileItWrote) {
    testing_support::TempDir temp;
    ASSERT_EQ(1, Extract(temp.path()));
    std::vector<std::wstring> expected = {L"SetupPacket.7z"};
    for (const auto& [name, data] : DemoFiles()) expected.push_back(name);
    std::vector<std::wstring> listed = Listed(temp.path());
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(L"SetupPacket.7z", listed.front());
    std::sort(expected.begin() + 1, expected.end());
    std::sort(listed.begin() + 1, listed.end());
    EXPECT_EQ(expected, listed);
}

// An earlier install's listed files go with the folders they leave empty; what it did not
// list (the person's files, even inside "App") stays.
TEST(ExtractPackage, ReinstallRemovesOnlyTheEarlierInstallsListedFiles) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    ASSERT_EQ(1, Extract(dir));
    const Files earlier = {{L"App\\old.dll", "old library"}, {L"App\\plugins\\flash.dll", "old plugin"}};
    const Files persons = {{L"App\\readme-mine.txt", "mine"}, {L"Data\\keep.txt", "kept"}, {L"notes.txt", "notes"}};
    Plant(dir, earlier);
    Plant(dir, persons);
    std::string list;
    ASSERT_TRUE(testing_support::ReadWholeFile(dir + kInstalledFilesList, &list));
    for (const auto& [name, data] : earlier) list += InstalledFilesLine(name);
    ASSERT_TRUE(WriteWholeFile(dir + kInstalledFilesList, list));

    EXPECT_EQ(1, Extract(dir));
    EXPECT_EQ(DemoFilesWith(persons), InstalledTree(dir));
    EXPECT_EQ(0u, ReadFolders(dir).count(L"App\\plugins")) << "the folder the old files leave empty goes";
}

// The browsing profile is the person's: a reinstall leaves every file of it byte for byte
// and writes only the first-run files it misses.
TEST(ExtractPackage, ReinstallKeepsTheBrowsingProfileByteForByte) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    ASSERT_EQ(1, Extract(dir));
    ASSERT_TRUE(DemoFiles().count(L"User Data\\Local State") && DemoFiles().count(L"User Data\\First Run"));
    const Files profile = {{L"User Data\\Default\\Bookmarks", "{\"roots\": \"a month of bookmarks\"}"},
                           {L"User Data\\Default\\Login Data", std::string("SQLite\0saved logins\xff", 20)},
                           {L"User Data\\Local State", "{\"os_crypt\": {\"encrypted_key\": \"the person's\"}}"}};
    Plant(dir, profile);
    ASSERT_TRUE(DeleteFileW((dir + L"User Data\\First Run").c_str()));

    EXPECT_EQ(1, Extract(dir));
    Files expected = DemoFiles();
    for (const auto& [name, data] : profile) expected[name] = data;
    EXPECT_EQ(expected, InstalledTree(dir)) << "the profile kept, the missing first-run file written again";
}

// Folders named as the product's that were the person's before the first install: what was
// in them stays through the install and a reinstall.
TEST(ExtractPackage, APersonsOwnAppAndUserDataFoldersKeepTheirFiles) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    const Files persons = {{L"App\\readme-mine.txt", "mine"},
                           {L"User Data\\exported.csv", "a,b"},
                           {L"User Data\\Local State", "the person's own"}};
    Plant(dir, persons);
    for (int install = 1; install <= 2; ++install) {
        EXPECT_EQ(1, Extract(dir)) << "install " << install;
        Files expected = DemoFiles();
        for (const auto& [name, data] : persons) expected[name] = data;
        EXPECT_EQ(expected, InstalledTree(dir)) << "install " << install;
    }
}

// Without a list (an install that crashed before it began one, or a folder a person laid
// out), the records of the package at hand stand for the earlier install: a file at one of
// their names is replaced, every other file stays.
TEST(ExtractPackage, WithoutAListThePackagesRecordsStandForTheEarlierInstall) {
    testing_support::TempDir temp;
    Plant(temp.path(), {{L"SetupPacket.7z", "left over"}, {L"App\\VyrBrowserC.exe", "old browser"},
                        {L"App\\stale.dll", "on no list"}});
    EXPECT_EQ(1, Extract(temp.path()));
    EXPECT_EQ(DemoFilesWith({{L"App\\stale.dll", "on no list"}}), InstalledTree(temp.path()));
}

TEST(ExtractPackage, UnpacksOverAFolderThatIsNotAnInstallDeletingNothing) {
    testing_support::TempDir temp;
    const Files own = {{L"notes.txt", "someone's notes"},
                       {L"Data\\x.txt", "x"},
                       {L"Documents\\report.doc", "report"},
                       {L"App\\keep.dll", "not ours"},
                       {L"User Data\\mine.txt", "mine"}};
    Plant(temp.path(), own);
    EXPECT_EQ(1, Extract(temp.path()));
    Files expected = DemoFilesWith(own);
    expected[L"User Data\\mine.txt"] = "mine";
    EXPECT_EQ(expected, InstalledTree(temp.path()));
}

// What a person keeps in a folder they might install into (their Documents, a drive's root).
const Files& PersonsFiles() {
    static const Files files = {{L"notes.txt", "someone's notes"},
                                {L"Documents\\report.doc", std::string("report\0\xff bytes", 15)},
                                {L"Data\\x.txt", "x"},
                                {L"Apps\\tool.exe", "a person's program"},
                                {L"SetupPacket.7z.txt", "not the package file"}};
    return files;
}

// Each of the person's files is still there, byte for byte.
void ExpectPersonsFilesKept(const std::wstring& dir) {
    Files found = ReadTree(dir);
    for (const auto& [name, data] : PersonsFiles())
        EXPECT_TRUE(found.count(name) && found[name] == data) << testing::PrintToString(name) << " lost or changed";
}

// The first install into a person's folder fails after the browser was written (a later
// record's name is taken by a folder); every retry finds the browser, an earlier install,
// and clears it. Only what the product put there may go.
TEST(ExtractPackage, RetryAfterAFailedInstallKeepsAPersonsFiles) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    Plant(dir, PersonsFiles());
    const std::wstring blocker = dir + L"App\\VyrBrowserCUninstall.exe";
    ASSERT_TRUE(CreateDirectoryW((dir + L"App").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));

    EXPECT_EQ(0, Extract(dir)) << "the first attempt fails half-way";
    ASSERT_TRUE(PathExists(dir + L"App\\VyrBrowserC.exe")) << "the failure must come after the browser";
    const std::vector<std::wstring> listed = Listed(dir);
    EXPECT_TRUE(std::find(listed.begin(), listed.end(), L"App\\VyrBrowserC.exe") != listed.end())
        << "the list of the failed attempt names what it wrote";
    EXPECT_EQ(0, Extract(dir)) << "the retry clears the earlier attempt and fails again";
    ExpectPersonsFilesKept(dir);

    ASSERT_TRUE(RemoveDirectoryW(blocker.c_str()));
    EXPECT_EQ(1, Extract(dir));
    ExpectPersonsFilesKept(dir);
    EXPECT_TRUE(DemoFilesWith(PersonsFiles()) == InstalledTree(dir)) << "the product's files and the person's, nothing else";
}

// A successful install into a person's folder is found again by the next installer, which
// clears the earlier install before unpacking: the person's files stay byte for byte.
TEST(ExtractPackage, ReinstallIntoAPersonsFolderKeepsTheirFiles) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    Plant(dir, PersonsFiles());
    ASSERT_EQ(1, Extract(dir));
    EXPECT_EQ(1, Extract(dir));
    ExpectPersonsFilesKept(dir);
    EXPECT_TRUE(DemoFilesWith(PersonsFiles()) == InstalledTree(dir));
}

// A running program's file can't be deleted but can be renamed: it is moved to its name +
// ".tmp" and the new file is written under the old name.
TEST(ExtractPackage, MovesAsideAFileHeldByARunningProgram) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    ASSERT_TRUE(CreateDirectoryW((dir + L"App").c_str(), nullptr));
    const std::wstring browser = dir + L"App\\VyrBrowserC.exe";
    ASSERT_TRUE(package_test::CopyDemoBrowser(browser));
    auto program = std::make_unique<testing_support::RunningProgram>(browser);
    ASSERT_TRUE(program->running());
    ASSERT_FALSE(DeleteFileW(browser.c_str())) << "the fixture needs a file that can't be deleted";

    EXPECT_EQ(1, Extract(dir));
    const Files files = ReadTree(dir);
    EXPECT_EQ(1u, files.count(L"App\\VyrBrowserC.exe.tmp")) << "the old file is moved aside";
    EXPECT_EQ(DemoFiles().at(L"App\\VyrBrowserC.exe"), files.at(L"App\\VyrBrowserC.exe"));
    EXPECT_TRUE(program->running()) << "the running program is left alone";
    const std::vector<std::wstring> listed = Listed(dir);
    EXPECT_TRUE(std::find(listed.begin(), listed.end(), L"App\\VyrBrowserC.exe.tmp") != listed.end())
        << "the moved file is the product's: listed";

    program.reset();
    EXPECT_EQ(1, Extract(dir));
    EXPECT_EQ(DemoFiles(), InstalledTree(dir)) << "the next install removes the freed file";
}

TEST(ExtractPackage, FailsWhenTheFolderCannotBeCreated) {
    testing_support::TempDir temp;
    ASSERT_TRUE(WriteWholeFile(temp.path() + L"file", "a file where a folder should be"));
    SetLastError(0);
    EXPECT_EQ(0, Extract(temp.path() + L"file\\sub\\"));
    EXPECT_NE(0u, GetLastError());
    EXPECT_EQ((Files{{L"file", "a file where a folder should be"}}), ReadTree(temp.path()));
}

}  // namespace
