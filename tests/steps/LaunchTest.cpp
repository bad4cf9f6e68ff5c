// Step 7 and the shell's "open" verb, with the demo browser (in a private prefix).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "RunningProgram.h"
#include "StepsTestSupport.h"
#include "TempDir.h"
#include "engine/DUduzoLogic.h"
#include "steps/ShellOpen.h"

using namespace steps_test;
using testing_support::TempDir;

namespace {

// Tests the launch step of DUduzoLogic and the ShellOpen helper. With the demo browser copied to
// App\VyrBrowserC.exe under a scratch install folder, LaunchBrowser returns nonzero, and the
// browser's mutex named VyrBrowserC.exe appears within ten seconds. With no browser, LaunchBrowser
// returns 0. ShellOpen fails on a missing file, and NoOpStep succeeds. WaitForMutex polls every
// 100 ms, so a 10000 ms timeout allows 100 checks in the loop plus one final check.
bool WaitForMutex(const wchar_t* name, DWORD timeoutMs) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 100) {
        if (MutexExists(name)) return true;
        Sleep(100);
    }
    // One last check after the loop, so a mutex that appears during the final sleep still counts.
    return MutexExists(name);
}

}  // namespace

TEST(LaunchBrowser, StartsTheInstalledBrowser) {
    TempDir installDir;
    const std::wstring browser = installDir.path() + L"App\\VyrBrowserC.exe";
    ASSERT_TRUE(CreateFolders(installDir.path() + L"App\\"));
    ASSERT_TRUE(CopyProgram(DemoProgram(L"VyrBrowserC.exe"), browser));
    // Guards against a browser left running elsewhere, which would let the wait succeed without
    // this launch.
    ASSERT_FALSE(MutexExists(L"VyrBrowserC.exe"));
    DUduzoLogic job;
    job.installDir = installDir.path();

    EXPECT_NE(0, job.LaunchBrowser());

    EXPECT_TRUE(WaitForMutex(L"VyrBrowserC.exe", 10000)) << "the browser did not start";
    // The shell started the browser and the test holds no handle to it, so the browser is ended by
    // the path of the file it runs from.
    EndProgramsRunningFrom(browser);
}

TEST(LaunchBrowser, MissingBrowserFailsTheStep) {
    TempDir installDir;
    DUduzoLogic job;
    job.installDir = installDir.path();
    EXPECT_EQ(0, job.LaunchBrowser());
}

TEST(ShellOpen, MissingFileIsAFailure) {
    TempDir dir;
    EXPECT_FALSE(ShellOpen((dir.path() + L"missing.exe").c_str()));
}

TEST(NoOpStep, SucceedsAndChangesNothing) {
    DUduzoLogic job;
    EXPECT_NE(0, job.NoOpStep());
}
