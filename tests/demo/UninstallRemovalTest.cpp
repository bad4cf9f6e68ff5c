// Carrying out the uninstaller's plan on real files, shortcuts and a scratch registry:
// what is the product's goes, what is not stays, and a file in use stops the closing part.
#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScratchRegistry.h"
#include "TempDir.h"
#include "engine/DirectoryPath.h"
#include "steps/Shortcut.h"
#include "product/ProductFacts.h"
#include "engine/InstalledFilesList.h"
#include "engine/LongPath.h"
#include "uninstaller/RemovalPlan.h"
#include "uninstaller/RemovalRun.h"
#include "uninstaller/TemporaryCopy.h"
#include "uninstaller/TreeRemoval.h"
#include "uninstaller/UninstallEntry.h"
#include "win/Handles.h"

namespace {

using testing_support::PathExists;

// Writes a small file, making its missing folders first.
bool MakeFile(const std::wstring& path) {
    return CreateDirectoryPath(path.c_str()) && testing_support::WriteWholeFile(path, "x");
}

// Every file and folder below `root`, relative to it, sorted.
void Collect(const std::wstring& root, const std::wstring& relative, std::vector<std::wstring>* found) {
    WIN32_FIND_DATAW entry;
    win::UniqueFind find(FindFirstFileW((root + relative + L"*").c_str(), &entry));
    if (!find) return;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        const bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        found->push_back(relative + name + (folder ? L"\\" : L""));
        if (folder) Collect(root, relative + name + L"\\", found);
    } while (FindNextFileW(find.get(), &entry));
}

std::vector<std::wstring> Tree(const std::wstring& root) {
    std::vector<std::wstring> found;
    Collect(root, L"", &found);
    std::sort(found.begin(), found.end());
    return found;
}

// The files (not folders) of a tree listing, but those below `skipped`.
std::vector<std::wstring> Files(const std::vector<std::wstring>& tree, const std::wstring& skipped) {
    std::vector<std::wstring> files;
    for (const std::wstring& entry : tree)
        if (entry.back() != L'\\' && entry.rfind(skipped, 0) != 0) files.push_back(entry);
    return files;
}

// A file opened without sharing its deletion, as a running program holds its files.
win::UniqueFile Hold(const std::wstring& path) {
    return win::UniqueFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
}

TEST(RemoveTree, RemovesEverythingBelowAFolder) {
    testing_support::TempDir temp;
    const std::wstring profile = temp.path() + L"User Data";
    for (const wchar_t* file : {L"User Data\\Local State", L"User Data\\Default\\Bookmarks",
                                L"User Data\\a\\b\\c\\deep.dat", L"User Data\\readonly.dat"})
        ASSERT_TRUE(MakeFile(temp.path() + file));
    SetFileAttributesW((profile + L"\\readonly.dat").c_str(), FILE_ATTRIBUTE_READONLY);

    std::vector<std::wstring> left;
    RemoveTree(ExtendedLengthPath(profile), &left);
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_TRUE(Tree(temp.path()).empty());
    RemoveTree(ExtendedLengthPath(profile), &left);
    EXPECT_TRUE(left.empty()) << "a missing folder has nothing to remove";
}

TEST(RemoveTree, AFileInUseStaysWithItsFoldersAndIsReported) {
    testing_support::TempDir temp;
    for (const wchar_t* file : {L"User Data\\Default\\Preferences", L"User Data\\Default\\History",
                                L"User Data\\Local State", L"User Data\\First Run"})
        ASSERT_TRUE(MakeFile(temp.path() + file));
    const std::wstring busy = temp.path() + L"User Data\\Default\\History";
    win::UniqueFile held = Hold(busy);
    ASSERT_TRUE(held);

    std::vector<std::wstring> left;
    RemoveTree(ExtendedLengthPath(temp.path() + L"User Data"), &left);
    EXPECT_EQ((std::vector<std::wstring>{busy, temp.path() + L"Default", temp.path() + L"User Data"}.size()), left.size());
    EXPECT_EQ(busy, left.front()) << "named as a person reads it";
    EXPECT_EQ((std::vector<std::wstring>{L"User Data\\", L"User Data\\Default\\", L"User Data\\Default\\History"}),
              Tree(temp.path()));
}

// Links and names Windows would read another way, made by the test's fixture step as Unix
// files, which Wine shows as they are (VYR_TREE_FIXTURE):
//   profile\Cache -> ..\elsewhere (a folder link), profile\Cache.\entry (a real folder whose
//   name ends in a dot: without "\\?\" Windows reads "Cache" and lists the link's target),
//   profile\Default\"name " (a file whose name ends in a space),
//   install\User Data -> ..\elsewhere (the profile folder itself a link),
//   elsewhere\precious.txt (the person's file the links lead to).
// Windows removes a folder link with RemoveDirectoryW whatever its target holds; Wine refuses
// while the target is not empty, so there the link stays and is reported. Wine shows a Unix
// file link as a plain file and deletes its target: file links can't be tried here.
class TreeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PathExists(fixture_ + L"elsewhere\\precious.txt")) GTEST_SKIP() << "no tree fixture (run through ctest)";
    }
    const std::wstring fixture_ = VYR_TREE_FIXTURE;
};

TEST_F(TreeFixture, RemovesLinksAsLinksAndNamesAsTheyAre) {
    const DWORD link = GetFileAttributesW((fixture_ + L"profile\\Cache").c_str());
    ASSERT_EQ(FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY,
              link & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY));
    std::vector<std::wstring> left;
    RemoveTree(ExtendedLengthPath(fixture_ + L"profile"), &left);
    EXPECT_EQ((std::vector<std::wstring>{L"precious.txt"}), Tree(fixture_ + L"elsewhere\\")) << "the link's target";
    const std::vector<std::wstring> linkStays = {fixture_ + L"profile\\Cache", fixture_ + L"profile"};
    if (left.empty()) {
        EXPECT_FALSE(PathExists(fixture_ + L"profile"));
    } else {
        EXPECT_EQ(linkStays, left) << "only the link may stay, reported";
        for (const wchar_t* gone : {L"profile\\Cache.", L"profile\\Default\\name ", L"profile\\Default"})
            EXPECT_FALSE(PathExists(ExtendedLengthPath(fixture_ + gone))) << testing::PrintToString(std::wstring(gone));
    }
}

TEST_F(TreeFixture, AFolderThatIsItselfALinkGoesAsALink) {
    std::vector<std::wstring> left;
    RemoveTree(ExtendedLengthPath(fixture_ + L"install\\User Data"), &left);
    EXPECT_EQ((std::vector<std::wstring>{L"precious.txt"}), Tree(fixture_ + L"elsewhere\\")) << "the link's target";
    if (!left.empty()) {
        EXPECT_EQ(std::vector<std::wstring>{fixture_ + L"install\\User Data"}, left);
    }
    EXPECT_EQ(left.empty(), !PathExists(fixture_ + L"install\\User Data")) << "gone, or reported as staying";
}

// An install in a temporary folder, with its list, the person's files in and beside its
// folders, the person's special folders beside it and the uninstall entry in a scratch
// registry.
class CarryOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        install_ = temp_.path() + L"Vyr\\VyrBrowserC\\";
        places_ = {install_, temp_.path() + L"Programs", temp_.path() + L"Desktop", temp_.path() + L"Roaming"};
        const std::vector<std::wstring> listed = {L"App\\VyrBrowserC.exe", L"App\\VyrBrowserCUninstall.exe",
                                                  L"App\\locales\\zh-CN.pak", L"User Data\\Local State",
                                                  L"User Data\\Default\\Preferences", L"App\\old.dll.tmp"};
        for (const std::wstring& file : listed) ASSERT_TRUE(MakeFile(install_ + file));
        for (const wchar_t* file : {L"notes.txt", L"Data\\keep.txt", L"Backup\\App\\VyrBrowserC.exe",
                                    L"App\\readme-mine.txt", L"User Data\\exported.csv"})
            ASSERT_TRUE(MakeFile(install_ + file));
        std::string list = InstalledFilesHeader();
        for (const std::wstring& name : listed) list += InstalledFilesLine(name);
        list += InstalledFilesLine(L"SetupPacket.7z");
        ASSERT_TRUE(testing_support::WriteWholeFile(install_ + kInstalledFilesList, list));

        const std::wstring browser = install_ + L"App\\VyrBrowserC.exe";
        const std::wstring group = places_.programs + L"\\Vyr软件中心\\Vyr浏览器\\";
        ASSERT_TRUE(CreateDirectoryW((places_.programs).c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((places_.programs + L"\\Vyr软件中心").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(group.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(places_.desktop.c_str(), nullptr));
        ASSERT_TRUE(MakeFile(places_.appData + L"\\Microsoft\\Internet Explorer\\Quick Launch\\keep.txt"));
        ASSERT_TRUE(CreateShortcut(L"Vyr浏览器", browser.c_str(), (places_.programs + L"\\Vyr浏览器.lnk").c_str()));
        ASSERT_TRUE(CreateShortcut(L"Vyr浏览器", browser.c_str(), (group + L"Vyr浏览器.lnk").c_str()));
        ASSERT_TRUE(CreateShortcut(nullptr, (install_ + L"App\\VyrBrowserCUninstall.exe").c_str(),
                                   (group + L"卸载Vyr浏览器.lnk").c_str()));
        ASSERT_TRUE(CreateShortcut(L"Vyr浏览器", browser.c_str(),
                                   (places_.appData + L"\\Microsoft\\Internet Explorer\\Quick Launch\\Vyr浏览器.lnk").c_str()));
        // The desktop shortcut of the same name leads to another install: not this one's.
        ASSERT_TRUE(CreateShortcut(L"Vyr浏览器", L"D:\\Other\\App\\VyrBrowserC.exe",
                                   (places_.desktop + L"\\Vyr浏览器.lnk").c_str()));
        WriteEntry(install_);
    }

    void TearDown() override { CoUninitialize(); }

    void WriteEntry(const std::wstring& location) {
        HKEY raw = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, UninstallKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr,
                                                 &raw, nullptr));
        win::UniqueRegKey key(raw);
        RegSetValueExW(key.get(), kInstallLocationValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(location.c_str()),
                       static_cast<DWORD>((location.size() + 1) * sizeof(wchar_t)));
    }

    bool EntryExists() { return ReadUninstallEntry().exists; }

    // Both parts as the copy runs them: the closing part only when the product part left
    // nothing. The entry is read as the copy reads it when it begins.
    std::vector<std::wstring> Run(bool removeProfile = false) {
        places_.removeProfile = removeProfile;
        const RemovalPlan plan = PlanRemoval(places_);
        const UninstallEntry entry = ReadUninstallEntry();
        const std::vector<std::wstring> left = CarryOut(plan.product, install_, entry);
        return left.empty() ? CarryOut(plan.closing, install_, entry) : left;
    }

    const std::vector<std::wstring> kPersons = {L"Backup\\", L"Backup\\App\\", L"Backup\\App\\VyrBrowserC.exe",
                                                L"Data\\", L"Data\\keep.txt", L"notes.txt"};

    std::vector<std::wstring> PersonsAnd(std::vector<std::wstring> more) {
        more.insert(more.end(), kPersons.begin(), kPersons.end());
        std::sort(more.begin(), more.end());
        return more;
    }

    testing_support::ScratchRegistry registry_;
    testing_support::TempDir temp_;
    std::wstring install_;
    ProductPlaces places_;
};

TEST_F(CarryOutTest, RemovesTheListedFilesAndKeepsTheProfileAndThePersonsFiles) {
    const std::vector<std::wstring> left = Run();
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_EQ(PersonsAnd({L"App\\", L"App\\readme-mine.txt", L"User Data\\", L"User Data\\Default\\",
                          L"User Data\\Default\\Preferences", L"User Data\\Local State", L"User Data\\exported.csv"}),
              Tree(install_));
    EXPECT_EQ((std::vector<std::wstring>{L"Desktop\\Vyr浏览器.lnk", L"Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\keep.txt"}),
              Files(Tree(temp_.path()), L"Vyr\\"));
    EXPECT_FALSE(EntryExists());
}

TEST_F(CarryOutTest, RemovesTheWholeProfileWhenAsked) {
    EXPECT_TRUE(Run(true).empty());
    EXPECT_EQ(PersonsAnd({L"App\\", L"App\\readme-mine.txt"}), Tree(install_));
    EXPECT_FALSE(EntryExists());
}

TEST_F(CarryOutTest, RemovesTheEmptiedInstallFolder) {
    for (const wchar_t* file : {L"notes.txt", L"Data\\keep.txt", L"Backup\\App\\VyrBrowserC.exe", L"App\\readme-mine.txt"})
        ASSERT_TRUE(DeleteFileW((install_ + file).c_str()));
    for (const wchar_t* folder : {L"Data", L"Backup\\App", L"Backup"})
        ASSERT_TRUE(RemoveDirectoryW((install_ + folder).c_str()));
    EXPECT_TRUE(Run(true).empty());
    EXPECT_FALSE(PathExists(install_));
    EXPECT_TRUE(PathExists(temp_.path() + L"Vyr\\")) << "a folder above the install is not the product's";
}

TEST_F(CarryOutTest, AFileInUseKeepsTheUninstallerItsShortcutAndItsEntry) {
    const std::wstring busy = install_ + L"App\\old.dll.tmp";
    win::UniqueFile held = Hold(busy);
    ASSERT_TRUE(held);
    EXPECT_EQ(std::vector<std::wstring>{busy}, Run());
    EXPECT_EQ(PersonsAnd({L"App\\", L"App\\VyrBrowserCUninstall.exe", L"App\\VyrInstalledFiles.txt",
                          L"App\\old.dll.tmp", L"App\\readme-mine.txt", L"User Data\\", L"User Data\\Default\\",
                          L"User Data\\Default\\Preferences", L"User Data\\Local State", L"User Data\\exported.csv"}),
              Tree(install_));
    EXPECT_EQ((std::vector<std::wstring>{L"Vyr软件中心\\", L"Vyr软件中心\\Vyr浏览器\\",
                                         L"Vyr软件中心\\Vyr浏览器\\卸载Vyr浏览器.lnk"}),
              Tree(places_.programs + L"\\"));
    EXPECT_TRUE(EntryExists());

    held.reset();
    EXPECT_TRUE(Run().empty()) << "a second run removes the rest";
    EXPECT_FALSE(EntryExists());
    EXPECT_TRUE(Tree(places_.programs + L"\\").empty());
}

// Without its list, only the names every install writes are known to be the product's.
TEST_F(CarryOutTest, WithoutAListOnlyTheAlwaysInstalledNamesGo) {
    ASSERT_TRUE(DeleteFileW((install_ + kInstalledFilesList).c_str()));
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(PersonsAnd({L"App\\", L"App\\locales\\", L"App\\locales\\zh-CN.pak", L"App\\old.dll.tmp",
                          L"App\\readme-mine.txt", L"User Data\\", L"User Data\\Default\\",
                          L"User Data\\Default\\Preferences", L"User Data\\Local State", L"User Data\\exported.csv"}),
              Tree(install_));
}

// The entry was read when the uninstall began; a later install that rewrote it since owns it.
TEST_F(CarryOutTest, AnEntryRewrittenSinceTheStartStays) {
    places_.removeProfile = false;
    const RemovalPlan plan = PlanRemoval(places_);
    const UninstallEntry entry = ReadUninstallEntry();
    WriteEntry(L"D:\\Other\\");
    EXPECT_TRUE(CarryOut(plan.product, install_, entry).empty());
    EXPECT_TRUE(CarryOut(plan.closing, install_, entry).empty());
    EXPECT_TRUE(EntryExists());
}

}  // namespace

namespace {

// Copies left by earlier uninstalls go; a copy that still runs (its file held), a folder
// holding anything else and folders of other names stay.
TEST(RemoveEarlierCopies, RemovesOnlyFinishedCopiesOfTheUninstaller) {
    testing_support::TempDir temp;
    const std::wstring t = temp.path();
    for (const wchar_t* file :
         {L"VyrUninstall-1-5\\VyrBrowserCUninstall.exe", L"VyrUninstall-2-9\\vyrbrowsercuninstall.EXE",
          L"VyrUninstall-3-1\\VyrBrowserCUninstall.exe", L"VyrUninstall-4-2\\VyrBrowserCUninstall.exe",
          L"VyrUninstall-4-2\\notes.txt", L"VyrUninstall-5-3\\other.exe", L"Other-6\\VyrBrowserCUninstall.exe",
          L"VyrUninstall-7-1.txt"})
        ASSERT_TRUE(MakeFile(t + file)) << testing::PrintToString(std::wstring(file));
    ASSERT_TRUE(CreateDirectoryW((t + L"VyrUninstall-8-0").c_str(), nullptr));
    win::UniqueFile running = Hold(t + L"VyrUninstall-3-1\\VyrBrowserCUninstall.exe");
    ASSERT_TRUE(running);

    RemoveEarlierCopies(t, L"C:\\Install\\App\\VyrBrowserCUninstall.exe");
    EXPECT_EQ((std::vector<std::wstring>{L"Other-6\\", L"Other-6\\VyrBrowserCUninstall.exe", L"VyrUninstall-3-1\\",
                                         L"VyrUninstall-3-1\\VyrBrowserCUninstall.exe", L"VyrUninstall-4-2\\",
                                         L"VyrUninstall-4-2\\VyrBrowserCUninstall.exe", L"VyrUninstall-4-2\\notes.txt",
                                         L"VyrUninstall-5-3\\", L"VyrUninstall-5-3\\other.exe",
                                         L"VyrUninstall-7-1.txt"}),
              Tree(t));
}

}  // namespace
