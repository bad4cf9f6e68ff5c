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
#include "steps/UninstallKey.h"
#include "uninstaller/RemovalPlan.h"
#include "uninstaller/RemovalRun.h"
#include "uninstaller/TemporaryCopy.h"
#include "uninstaller/TreeRemoval.h"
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

// A file opened without sharing its deletion, as a running program holds its files.
win::UniqueFile Hold(const std::wstring& path) {
    return win::UniqueFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
}

TEST(RemoveTree, RemovesFilesAndEmptiedFoldersButTheSparedFile) {
    testing_support::TempDir temp;
    const std::wstring app = temp.path() + L"App";
    for (const wchar_t* file : {L"App\\VyrBrowserC.exe", L"App\\VyrBrowserCUninstall.exe", L"App\\locales\\zh-CN.pak",
                                L"App\\a\\b\\c\\deep.dat", L"App\\readonly.dll"})
        ASSERT_TRUE(MakeFile(temp.path() + file));
    SetFileAttributesW((app + L"\\readonly.dll").c_str(), FILE_ATTRIBUTE_READONLY);

    std::vector<std::wstring> left;
    RemoveTree(app, app + L"\\VyrBrowserCUninstall.exe", &left);
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_EQ((std::vector<std::wstring>{L"App\\", L"App\\VyrBrowserCUninstall.exe"}), Tree(temp.path()));

    RemoveTree(app, L"", &left);
    EXPECT_TRUE(left.empty());
    EXPECT_TRUE(Tree(temp.path()).empty());
    RemoveTree(app, L"", &left);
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
    RemoveTree(temp.path() + L"User Data", L"", &left);
    EXPECT_EQ(std::vector<std::wstring>{busy}, left);
    EXPECT_EQ((std::vector<std::wstring>{L"User Data\\", L"User Data\\Default\\", L"User Data\\Default\\History"}),
              Tree(temp.path()));
}

// An install in a temporary folder, with the person's special folders beside it and the
// uninstall entry in a scratch registry.
class CarryOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        install_ = temp_.path() + L"Vyr\\VyrBrowserC\\";
        places_ = {install_, temp_.path() + L"Programs", temp_.path() + L"Desktop", temp_.path() + L"Roaming"};
        for (const wchar_t* file : {L"App\\VyrBrowserC.exe", L"App\\VyrBrowserCUninstall.exe", L"App\\locales\\zh-CN.pak",
                                    L"User Data\\Local State", L"User Data\\Default\\Preferences", L"SetupPacket.7z",
                                    L"notes.txt", L"Data\\keep.txt", L"Backup\\App\\VyrBrowserC.exe"})
            ASSERT_TRUE(MakeFile(install_ + file));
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

    bool EntryExists() {
        HKEY raw = nullptr;
        const bool exists = RegOpenKeyExW(HKEY_CURRENT_USER, UninstallKeyPath, 0, KEY_READ, &raw) == ERROR_SUCCESS;
        win::UniqueRegKey key(raw);
        return exists;
    }

    std::vector<std::wstring> Run() { return CarryOut(PlanRemoval(places_), install_); }

    testing_support::ScratchRegistry registry_;
    testing_support::TempDir temp_;
    std::wstring install_;
    ProductPlaces places_;
};

TEST_F(CarryOutTest, RemovesTheProductAndLeavesWhatIsNotItsOwn) {
    const std::vector<std::wstring> left = Run();
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_EQ((std::vector<std::wstring>{L"Backup\\", L"Backup\\App\\", L"Backup\\App\\VyrBrowserC.exe", L"Data\\",
                                         L"Data\\keep.txt", L"notes.txt"}),
              Tree(install_));
    EXPECT_EQ((std::vector<std::wstring>{L"Desktop\\", L"Desktop\\Vyr浏览器.lnk", L"Programs\\", L"Roaming\\",
                                         L"Roaming\\Microsoft\\", L"Roaming\\Microsoft\\Internet Explorer\\",
                                         L"Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\",
                                         L"Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\keep.txt",
                                         L"Vyr\\", L"Vyr\\VyrBrowserC\\", L"Vyr\\VyrBrowserC\\Backup\\",
                                         L"Vyr\\VyrBrowserC\\Backup\\App\\",
                                         L"Vyr\\VyrBrowserC\\Backup\\App\\VyrBrowserC.exe", L"Vyr\\VyrBrowserC\\Data\\",
                                         L"Vyr\\VyrBrowserC\\Data\\keep.txt", L"Vyr\\VyrBrowserC\\notes.txt"}),
              Tree(temp_.path()));
    EXPECT_FALSE(EntryExists());
}

TEST_F(CarryOutTest, RemovesTheEmptiedInstallFolder) {
    for (const wchar_t* file : {L"notes.txt", L"Data\\keep.txt", L"Backup\\App\\VyrBrowserC.exe"})
        ASSERT_TRUE(DeleteFileW((install_ + file).c_str()));
    for (const wchar_t* folder : {L"Data", L"Backup\\App", L"Backup"})
        ASSERT_TRUE(RemoveDirectoryW((install_ + folder).c_str()));
    EXPECT_TRUE(Run().empty());
    EXPECT_FALSE(PathExists(install_));
    EXPECT_TRUE(PathExists(temp_.path() + L"Vyr\\")) << "a folder above the install is not the product's";
}

TEST_F(CarryOutTest, AFileInUseKeepsTheUninstallerItsShortcutAndItsEntry) {
    const std::wstring busy = install_ + L"User Data\\Local State";
    win::UniqueFile held = Hold(busy);
    ASSERT_TRUE(held);
    EXPECT_EQ(std::vector<std::wstring>{busy}, Run());
    EXPECT_EQ((std::vector<std::wstring>{L"App\\", L"App\\VyrBrowserCUninstall.exe", L"Backup\\", L"Backup\\App\\",
                                         L"Backup\\App\\VyrBrowserC.exe", L"Data\\", L"Data\\keep.txt", L"User Data\\",
                                         L"User Data\\Local State", L"notes.txt"}),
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

TEST_F(CarryOutTest, AnEntryOfAnotherInstallStays) {
    WriteEntry(L"D:\\Other\\");
    EXPECT_TRUE(Run().empty());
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
