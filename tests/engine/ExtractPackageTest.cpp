// Step 0 with the demo package this test program carries: fresh folders, earlier installs,
// files in use and folders that are not installs.
#include <windows.h>

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "DemoBrowser.h"
#include "PackageBuilder.h"
#include "RunningProgram.h"
#include "TempDir.h"
#include "engine/DUduzoLogic.h"
#include "engine/PackageFile.h"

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

int Extract(const std::wstring& installDir) {
    DUduzoLogic job;
    job.SetInstallDir(installDir.c_str());
    return job.ExtractPackage();
}

void Plant(const std::wstring& root, const Files& files) {
    for (const auto& [name, data] : files) {
        const std::wstring path = root + name;
        for (size_t i = path.find(L'\\', root.size()); i != std::wstring::npos; i = path.find(L'\\', i + 1))
            CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
        ASSERT_TRUE(WriteWholeFile(path, data)) << testing::PrintToString(name);
    }
}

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
    EXPECT_EQ(DemoFiles(), ReadTree(dir)) << "no SetupPacket.7z is left behind";
}

TEST(ExtractPackage, ClearsAnEarlierInstallSparingTopLevelData) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    Plant(dir, {{L"App\\VyrBrowserC.exe", "old browser"},
                {L"App\\old.dll", "old library"},
                {L"App\\plugins\\flash.dll", "old plugin"},
                {L"App\\Data\\nested.dat", "only the top-level Data is spared"},
                {L"User Data\\Default\\History", "old history"},
                {L"Data\\keep.txt", "kept"},
                {L"Data\\sub\\keep2.txt", "kept too"},
                {L"SetupPacket.7z", "left by an interrupted install"}});

    EXPECT_EQ(1, Extract(dir));
    EXPECT_EQ(DemoFilesWith({{L"Data\\keep.txt", "kept"}, {L"Data\\sub\\keep2.txt", "kept too"}}), ReadTree(dir));
    const std::set<std::wstring> folders = ReadFolders(dir);
    EXPECT_EQ(1u, folders.count(L"App\\plugins")) << "emptied folders stay";
    EXPECT_EQ(1u, folders.count(L"App\\Data"));
}

TEST(ExtractPackage, AnEarlierInstallIsRecognisedByALeftOverPackageFile) {
    testing_support::TempDir temp;
    Plant(temp.path(), {{L"SetupPacket.7z", "left over"}, {L"App\\stale.dll", "stale"}});
    EXPECT_EQ(1, Extract(temp.path()));
    EXPECT_EQ(DemoFiles(), ReadTree(temp.path()));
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
    EXPECT_EQ(DemoFilesWith(own), ReadTree(temp.path()));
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
    const std::wstring blocker = dir + L"User Data\\Local State";
    ASSERT_TRUE(CreateDirectoryW((dir + L"User Data").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));

    EXPECT_EQ(0, Extract(dir)) << "the first attempt fails half-way";
    ASSERT_TRUE(PathExists(dir + L"App\\VyrBrowserC.exe")) << "the failure must come after the browser";
    EXPECT_EQ(0, Extract(dir)) << "the retry clears the earlier attempt and fails again";
    ExpectPersonsFilesKept(dir);

    ASSERT_TRUE(RemoveDirectoryW(blocker.c_str()));
    EXPECT_EQ(1, Extract(dir));
    ExpectPersonsFilesKept(dir);
    EXPECT_TRUE(DemoFilesWith(PersonsFiles()) == ReadTree(dir)) << "the product's files and the person's, nothing else";
}

// A successful install into a person's folder is found again by the next installer, which
// clears the earlier install before unpacking: the person's files stay byte for byte, the
// old install's files go.
TEST(ExtractPackage, ReinstallIntoAPersonsFolderKeepsTheirFiles) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    Plant(dir, PersonsFiles());
    ASSERT_EQ(1, Extract(dir));
    Plant(dir, {{L"App\\old.dll", "from the earlier version"}, {L"User Data\\Default\\History", "history"}});

    EXPECT_EQ(1, Extract(dir));
    ExpectPersonsFilesKept(dir);
    EXPECT_TRUE(DemoFilesWith(PersonsFiles()) == ReadTree(dir)) << "the old install's files go";
}

// A running program's file can't be deleted but can be renamed: it is moved to its name +
// ".tmp" and the new file is written under the old name.
TEST(ExtractPackage, MovesAsideAFileHeldByARunningProgram) {
    testing_support::TempDir temp;
    const std::wstring dir = temp.path();
    ASSERT_TRUE(CreateDirectoryW((dir + L"App").c_str(), nullptr));
    const std::wstring browser = dir + L"App\\VyrBrowserC.exe";
    ASSERT_TRUE(package_test::CopyDemoBrowser(browser));
    testing_support::RunningProgram program(browser);
    ASSERT_TRUE(program.running());
    ASSERT_FALSE(DeleteFileW(browser.c_str())) << "the fixture needs a file that can't be deleted";

    EXPECT_EQ(1, Extract(dir));
    const Files files = ReadTree(dir);
    EXPECT_EQ(1u, files.count(L"App\\VyrBrowserC.exe.tmp")) << "the old file is moved aside";
    EXPECT_EQ(DemoFiles().at(L"App\\VyrBrowserC.exe"), files.at(L"App\\VyrBrowserC.exe"));
    EXPECT_TRUE(program.running()) << "the running program is left alone";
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
