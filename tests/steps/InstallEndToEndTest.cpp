// A default install without the window: the job runs steps 0, 1, 3, 4, 5, 6 and 7 on its
// worker, in a private copy of the build's prefix, with the demo product as its package.
#include <gtest/gtest.h>

#include <windows.h>

#include <process.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ScratchRegistry.h"
#include "ShellStartedPrograms.h"
#include "ShortcutPlaces.h"
#include "StepsTestSupport.h"
#include "TempDir.h"
#include "UninstallEntryChecks.h"
#include "engine/DUduzoLogic.h"
#include "engine/InstalledFilesList.h"

using namespace steps_test;
using testing_support::ReadWholeFile;
using testing_support::ScratchRegistry;
using testing_support::TempDir;

namespace {

// Every file below `root`, by its relative name, with its bytes.
void ListTree(const std::wstring& root, const std::wstring& relative, std::map<std::wstring, std::string>* files) {
    WIN32_FIND_DATAW found = {};
    // `relative` is empty or ends with a backslash, so root + relative + "*" lists exactly one
    // folder; a folder that cannot be listed adds nothing.
    win::UniqueFind find(FindFirstFileW((root + relative + L"*").c_str(), &found));
    if (!find) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Subfolders recurse with their name and a backslash, and files are stored under their
            // relative path, so two trees compare by names and bytes at once.
            ListTree(root, relative + name + L"\\", files);
        } else {
            ReadWholeFile(root + relative + name, &(*files)[relative + name]);
        }
    } while (FindNextFileW(find.get(), &found));
}

std::vector<std::pair<WPARAM, LPARAM>> TakeReports(HWND window) {
    std::vector<std::pair<WPARAM, LPARAM>> reports;
    MSG message;
    // Takes only WM_SETUP_STEP messages for this window, in the order they were posted, without
    // dispatching them.
    while (PeekMessageW(&message, window, WM_SETUP_STEP, WM_SETUP_STEP, PM_REMOVE))
        reports.emplace_back(message.wParam, message.lParam);
    return reports;
}

}  // namespace

TEST(DefaultInstall, InstallsTheProductRegistersItCreatesFiveShortcutsAndStartsTheBrowser) {
    ComApartment com;
    ScratchRegistry registry;
    TempDir scratch;
    const std::wstring installDir = scratch.path() + L"Vyr\\VyrBrowserC\\";
    // HWND_MESSAGE makes a message-only window: it can receive the posted step reports but is
    // never shown.
    HWND reportWindow = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, reportWindow);

    DUduzoLogic job;
    job.SetInstallDir(installDir.c_str());
    job.notifyWindow = reportWindow;
    // Steps 2 and 8 are left out; each id indexes InstallStepTable.
    for (uint32_t id : {0, 1, 3, 4, 5, 6, 7}) ASSERT_TRUE(job.AddStep(InstallStepTable[id]));
    // The job's thread procedure runs on its own thread; _beginthreadex returns 0 on failure,
    // which leaves the handle invalid.
    job.workerThread.reset(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &DUduzoLogic::InstallThreadProc, &job, 0, nullptr)));
    ASSERT_TRUE(job.workerThread.valid());
    // The 120 s bound makes a hung step fail the test instead of hanging it.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(job.workerThread.get(), 120000));

    // One report per step, with the step id in wParam and 0 in lParam, in the order the steps were
    // added.
    const std::vector<std::pair<WPARAM, LPARAM>> expectedReports = {{0, 0}, {1, 0}, {3, 0}, {4, 0},
                                                                      {5, 0}, {6, 0}, {7, 0}};
    EXPECT_EQ(expectedReports, TakeReports(reportWindow));

    std::map<std::wstring, std::string> packaged, installed;
    ListTree(DemoTree(), L"", &packaged);
    ListTree(installDir, L"", &installed);
    // The installer's list of written files is the only file that is not in the package, so
    // exactly one entry must be erased.
    EXPECT_EQ(1u, installed.erase(kInstalledFilesList)) << "the install lists the files it wrote";
    ASSERT_FALSE(packaged.empty());
    EXPECT_EQ(packaged, installed) << "the installed tree differs from the package";

    ExpectUninstallEntry(installDir, L"1.0");

    const ShortcutPlaces places;
    const std::wstring browser = installDir + L"App\\VyrBrowserC.exe";
    const std::pair<const std::wstring*, std::wstring> shortcuts[] = {
        {&places.startMenu, browser},
        {&places.groupBrowser, browser},
        {&places.groupUninstall, installDir + L"App\\VyrBrowserCUninstall.exe"},
        {&places.desktop, browser},
        {&places.quickLaunch, browser},
    };
    for (const auto& [file, target] : shortcuts) {
        ShortcutFields fields;
        EXPECT_TRUE(LoadShortcut(*file, &fields)) << Narrow(*file);
        EXPECT_EQ(target, fields.target) << Narrow(*file);
    }

    // The running browser is found through a mutex with its name; it is then ended so it does not
    // outlive the test.
    EXPECT_TRUE(WaitForMutex(L"VyrBrowserC.exe", 10000)) << "the installed browser is not running";
    EndProgramsRunningFrom(browser);
    DestroyWindow(reportWindow);
}
