// Steps 4, 5 and 6 writing into the prefix user's own start menu, desktop and quick launch
// (the program runs in a private copy of the build's prefix).
#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

#include "ShellStartedPrograms.h"
#include "ShortcutPlaces.h"
#include "StepsTestSupport.h"
#include "TempDir.h"
#include "engine/DUduzoLogic.h"
#include "uninstaller/RemovalPlan.h"

using namespace steps_test;
using testing_support::PathExists;
using testing_support::RemoveTree;
using testing_support::TempDir;

namespace {

// A job installed into a scratch folder, with the shortcut places cleared before and after.
class ShortcutSteps : public testing::Test {
protected:
    // Tests the shortcut steps of DUduzoLogic against the real special folders of the prefix user.
    // For each test the fixture clears the group folder and the three loose shortcut files, before
    // and after, and points the job at a scratch install folder. Checks read each file back
    // through LoadShortcut for its target and description. A file is made unwritable by putting a
    // folder of the same name in its place. One test compares the .lnk files present before and
    // after the steps against the uninstaller's removal plan.
    void SetUp() override {
        // Clears before each test, so shortcuts left by an earlier test or run cannot satisfy its
        // checks.
        Clear();
        job.installDir = installDir.path();
    }
    void TearDown() override { Clear(); }

    void Clear() {
        RemoveTree(places.groupParent);
        // Each place may hold a shortcut file or a folder that Block left there. Whichever of the
        // two calls does not apply simply fails.
        for (const std::wstring* file : {&places.startMenu, &places.desktop, &places.quickLaunch}) {
            DeleteFileW(file->c_str());
            RemoveDirectoryW(file->c_str());
        }
    }

    // A browser shortcut must target App\VyrBrowserC.exe in the current install folder and carry
    // the product name as its description.
    void ExpectBrowserShortcut(const std::wstring& file) {
        ShortcutFields fields;
        ASSERT_TRUE(LoadShortcut(file, &fields)) << Narrow(file);
        EXPECT_EQ(installDir.path() + L"App\\VyrBrowserC.exe", fields.target) << Narrow(file);
        EXPECT_EQ(L"Vyr浏览器", fields.description) << Narrow(file);
    }

    // The uninstall shortcut has an empty description.
    void ExpectUninstallShortcut(const std::wstring& file) {
        ShortcutFields fields;
        ASSERT_TRUE(LoadShortcut(file, &fields)) << Narrow(file);
        EXPECT_EQ(installDir.path() + L"App\\VyrBrowserCUninstall.exe", fields.target) << Narrow(file);
        EXPECT_EQ(L"", fields.description) << Narrow(file);
    }

    // Makes `file` unwritable by putting a folder of that name in its place.
    static void Block(const std::wstring& file) {
        // The trailing backslash makes CreateFolders create the last component itself as a folder
        // named like the file.
        ASSERT_TRUE(CreateFolders(file + L"\\")) << Narrow(file);
    }

    // Every shortcut file below `folder` and its subfolders.
    static void CollectShortcuts(const std::wstring& folder, std::set<std::wstring>* found) {
        WIN32_FIND_DATAW entry;
        HANDLE find = FindFirstFileW((folder + L"*").c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE) return;
        do {
            const std::wstring name = entry.cFileName;
            // Skips the entries for the folder itself and its parent so the recursion does not
            // loop.
            if (name == L"." || name == L"..") continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                CollectShortcuts(folder + name + L"\\", found);
            else if (name.size() > 4 && name.compare(name.size() - 4, 4, L".lnk") == 0)
                found->insert(folder + name);
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }

    std::set<std::wstring> ShortcutsInSpecialFolders() const {
        std::set<std::wstring> found;
        // These three roots hold every place the steps write to, with quick launch lying under app
        // data.
        for (int csidl : {CSIDL_PROGRAMS, CSIDL_DESKTOPDIRECTORY, CSIDL_APPDATA}) CollectShortcuts(UserFolder(csidl), &found);
        return found;
    }

    // com is declared first, so it is constructed before and destroyed after the job and the other
    // members.
    ComApartment com;
    TempDir installDir;
    DUduzoLogic job;
    ShortcutPlaces places;
};

}  // namespace

TEST_F(ShortcutSteps, StartMenuGetsTwoBrowserShortcutsAndTheUninstallShortcut) {
    ASSERT_NE(0, job.CreateStartMenuShortcuts());
    ExpectBrowserShortcut(places.startMenu);
    ExpectBrowserShortcut(places.groupBrowser);
    ExpectUninstallShortcut(places.groupUninstall);
    EXPECT_FALSE(PathExists(places.desktop));
    EXPECT_FALSE(PathExists(places.quickLaunch));
}

// As the worker runs them: one thread, one multithreaded apartment, the start pin between.
TEST_F(ShortcutSteps, TheThreeStepsInARowCreateFiveShortcuts) {
    ASSERT_NE(0, job.CreateStartMenuShortcuts());
    ASSERT_NE(0, job.CreateDesktopShortcut());
    ASSERT_NE(0, job.CreateQuickLaunchShortcut());
    for (const std::wstring* file : {&places.startMenu, &places.groupBrowser, &places.desktop, &places.quickLaunch})
        ExpectBrowserShortcut(*file);
    ExpectUninstallShortcut(places.groupUninstall);
}

// The uninstaller plans from the same list the steps make their shortcuts from: it removes
// exactly the files the three steps created, and unpins only among them.
TEST_F(ShortcutSteps, TheUninstallerRemovesExactlyTheShortcutsTheStepsMake) {
    // Taken before the steps, so shortcuts the user's folders already held are not counted as
    // made.
    const std::set<std::wstring> before = ShortcutsInSpecialFolders();
    ASSERT_NE(0, job.CreateStartMenuShortcuts());
    ASSERT_NE(0, job.CreateDesktopShortcut());
    ASSERT_NE(0, job.CreateQuickLaunchShortcut());
    std::set<std::wstring> made;
    for (const std::wstring& file : ShortcutsInSpecialFolders())
        if (!before.count(file)) made.insert(file);
    // Five files: the start menu shortcut, the two in the group, the desktop one and the quick
    // launch one.
    ASSERT_EQ(5u, made.size());

    // UserFolder ends with a backslash, and the plan's roots are passed without it.
    const auto withoutSeparator = [](std::wstring folder) { return folder.substr(0, folder.size() - 1); };
    const RemovalPlan plan = PlanRemoval({installDir.path(), withoutSeparator(UserFolder(CSIDL_PROGRAMS)),
                                          withoutSeparator(UserFolder(CSIDL_DESKTOPDIRECTORY)),
                                          withoutSeparator(UserFolder(CSIDL_APPDATA))});
    std::set<std::wstring> removed;
    // Both phases are searched. Every Unpin must name a file the steps made, and the deletions
    // together must equal that set.
    for (const auto* phase : {&plan.product, &plan.closing})
        for (const Removal& removal : *phase) {
            if (removal.action == RemovalAction::DeleteShortcut) removed.insert(removal.path);
            if (removal.action == RemovalAction::Unpin) {
                EXPECT_EQ(1u, made.count(removal.path)) << Narrow(removal.path);
            }
        }
    EXPECT_EQ(made, removed);
}

TEST_F(ShortcutSteps, DesktopAndQuickLaunchGetOneBrowserShortcutEach) {
    // With the quick launch folder gone, the step succeeding and the file loading shows that the
    // step creates the folder.
    RemoveTree(places.quickLaunchFolder);
    ASSERT_NE(0, job.CreateDesktopShortcut());
    ExpectBrowserShortcut(places.desktop);
    ASSERT_NE(0, job.CreateQuickLaunchShortcut());
    ExpectBrowserShortcut(places.quickLaunch);
    EXPECT_FALSE(PathExists(places.startMenu));
}

// The second run points at otherInstall. Every file must then carry the new target, so existing
// shortcuts are replaced, not kept.
TEST_F(ShortcutSteps, ExistingShortcutsAreOverwritten) {
    ASSERT_NE(0, job.CreateStartMenuShortcuts());
    TempDir otherInstall;
    job.installDir = otherInstall.path();
    ASSERT_NE(0, job.CreateStartMenuShortcuts());
    ASSERT_NE(0, job.CreateDesktopShortcut());
    ASSERT_NE(0, job.CreateDesktopShortcut());
    ShortcutFields fields;
    for (const std::wstring* file : {&places.startMenu, &places.groupBrowser, &places.desktop}) {
        ASSERT_TRUE(LoadShortcut(*file, &fields));
        EXPECT_EQ(otherInstall.path() + L"App\\VyrBrowserC.exe", fields.target) << Narrow(*file);
    }
}

// Blocking the nth file makes the step return 0 and leaves only the files written before it. For
// example, blocking groupBrowser leaves the group folder and startMenu. Blocking startMenu leaves
// no group, which shows the group is created only after the first file.
TEST_F(ShortcutSteps, StartMenuFailureOfTheNthFileLeavesTheEarlierOnes) {
    struct Row { const char* what; std::wstring blocked; bool groupExists, first, second; };
    const Row rows[] = {
        {"first file", places.startMenu, false, false, false},
        {"second file", places.groupBrowser, true, true, false},
        {"uninstall file", places.groupUninstall, true, true, true},
    };
    for (const Row& row : rows) {
        // Each row blocks a different file, so the places are cleared again first.
        Clear();
        Block(row.blocked);
        EXPECT_EQ(0, job.CreateStartMenuShortcuts()) << row.what;
        EXPECT_EQ(row.groupExists, PathExists(places.group)) << row.what;
        ShortcutFields fields;
        EXPECT_EQ(row.first, LoadShortcut(places.startMenu, &fields)) << row.what;
        EXPECT_EQ(row.second, LoadShortcut(places.groupBrowser, &fields)) << row.what;
        // The uninstall shortcut never loads: it comes last and is either not reached or blocked
        // itself.
        EXPECT_FALSE(LoadShortcut(places.groupUninstall, &fields)) << row.what;
    }
}

TEST_F(ShortcutSteps, DesktopAndQuickLaunchFailWhenTheirFileCannotBeWritten) {
    Block(places.desktop);
    EXPECT_EQ(0, job.CreateDesktopShortcut());
    CreateFolders(places.quickLaunchFolder);
    Block(places.quickLaunch);
    EXPECT_EQ(0, job.CreateQuickLaunchShortcut());
}

// Wine's shell knows neither "startpin" nor "taskbarpin": the requests change nothing (in
// particular they do not open the browser) and the steps still succeed.
TEST_F(ShortcutSteps, PinRequestsOfAShellThatDoesNotKnowThemChangeNothing) {
    ASSERT_TRUE(CreateFolders(installDir.path() + L"App\\"));
    ASSERT_TRUE(CopyProgram(DemoProgram(L"VyrBrowserC.exe"), installDir.path() + L"App\\VyrBrowserC.exe"));
    ASSERT_NE(0, job.CreateStartMenuShortcuts());
    ASSERT_NE(0, job.CreateQuickLaunchShortcut());
    // Gives a browser wrongly opened by a pin request two seconds to create its mutex.
    Sleep(2000);
    EXPECT_FALSE(MutexExists(L"VyrBrowserC.exe"));
    // Ends any browser the requests did start, so it does not outlive the test.
    EndProgramsRunningFrom(installDir.path() + L"App\\VyrBrowserC.exe");
}
