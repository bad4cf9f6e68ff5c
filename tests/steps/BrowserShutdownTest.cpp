// Step 8 with real processes: copies of the demo browser started from the recorded
// install location and from elsewhere.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "RunningProgram.h"
#include "ScratchRegistry.h"
#include "StepsTestSupport.h"
#include "TempDir.h"
#include "engine/DUduzoLogic.h"
#include "steps/ProcessTermination.h"
#include "product/ProductFacts.h"

using namespace steps_test;
using testing_support::RunningProgram;
using testing_support::ScratchRegistry;
using testing_support::TempDir;

namespace {

// The tests below expect the step to compare running programs' folders with this REG_SZ value
// under the uninstall key.
void RecordInstallLocation(const std::wstring& location) {
    const std::vector<BYTE> bytes = StringBytes(location);
    ASSERT_TRUE(WriteRawValue(UninstallKeyPath, kInstallLocationValueName, REG_SZ, bytes.data(),
                              static_cast<DWORD>(bytes.size())));
}

// A copy of the demo browser at `path`, started.
std::unique_ptr<RunningProgram> StartCopy(const std::wstring& path) {
    // Keeps everything up to and including the last backslash, so for "C:\t\App\x.exe" the folder
    // "C:\t\App\" is created before the copy; EXPECT is used because the helper returns a value.
    EXPECT_TRUE(CreateFolders(path.substr(0, path.find_last_of(L'\\') + 1))) << Narrow(path);
    EXPECT_TRUE(CopyProgram(DemoProgram(L"VyrBrowserC.exe"), path)) << Narrow(path);
    auto program = std::make_unique<RunningProgram>(path);
    EXPECT_TRUE(program->started()) << Narrow(path);
    return program;
}

// A fresh job for each run; the rows below expect nonzero when a folder is recorded and 0 when
// none is.
int RunStep() {
    DUduzoLogic job;
    return job.CloseRunningBrowser();
}

}  // namespace

TEST(CloseRunningBrowser, EndsOnlyProductProgramsRunningFromTheRecordedFolder) {
    ScratchRegistry registry;
    TempDir recorded;
    TempDir elsewhere;
    RecordInstallLocation(recorded.path());
    // `ended` marks the rows the step must end: only product names running directly in the
    // recorded folder, not in its App subfolder, not under another name, and not in another
    // folder.
    struct Row { const char* what; std::wstring path; bool ended; };
    const Row rows[] = {
        {"browser in the recorded folder", recorded.path() + L"VyrBrowserC.exe", true},
        {"web helper in the recorded folder", recorded.path() + L"VyrWeb.exe", true},
        {"updater in the recorded folder", recorded.path() + L"VyrUpdate.exe", true},
        {"browser in the package's App folder", recorded.path() + L"App\\VyrBrowserC.exe", false},
        {"other program in the recorded folder", recorded.path() + L"Helper.exe", false},
        {"browser in another folder", elsewhere.path() + L"VyrBrowserC.exe", false},
    };
    std::vector<std::unique_ptr<RunningProgram>> programs;
    // All six are copies of the same demo executable, so only name and folder can tell them apart.
    for (const Row& row : rows) programs.push_back(StartCopy(row.path));

    // The step must report success even though some programs are left running.
    EXPECT_NE(0, RunStep());

    for (size_t i = 0; i < std::size(rows); ++i) {
        const RunningProgram& program = *programs[i];
        if (rows[i].ended) {
            // ASSERT stops at the first survivor, whose exit code would mean nothing.
            ASSERT_FALSE(program.running()) << rows[i].what << ": still running";
            // An ended program must report exit code 0.
            EXPECT_EQ(0u, program.exitCode()) << rows[i].what;
        } else {
            EXPECT_TRUE(program.running()) << rows[i].what << ": was ended";
        }
    }
}

TEST(CloseRunningBrowser, MatchesNamesAndFoldersWithoutCase) {
    struct Row { const char* what; const wchar_t* name; bool upperCaseLocation; bool dropSeparator; };
    const Row rows[] = {
        {"name in lower case", L"vyrbrowserc.exe", false, false},
        {"name and recorded folder in upper case", L"VYRWEB.EXE", true, false},
        {"recorded folder without its separator", L"VyrUpdate.exe", false, true},
    };
    for (const Row& row : rows) {
        // Each row gets its own registry and folder, so a program ended in one row cannot affect
        // the next.
        ScratchRegistry registry;
        TempDir recorded;
        std::wstring location = recorded.path();
        // CharUpperW upper-cases the buffer in place up to its NUL, while the program still starts
        // from the original-case path, so the step must compare folders without case.
        if (row.upperCaseLocation) CharUpperW(&location[0]);
        // Drops the trailing backslash the path ends with, as the concatenations above assume, so
        // the recorded folder lacks its separator.
        if (row.dropSeparator) location.pop_back();
        RecordInstallLocation(location);
        const std::unique_ptr<RunningProgram> program = StartCopy(recorded.path() + row.name);

        EXPECT_NE(0, RunStep()) << row.what;

        ASSERT_FALSE(program->running()) << row.what << ": still running";
        EXPECT_EQ(0u, program->exitCode()) << row.what;
    }
}

TEST(CloseRunningBrowser, FailsWithoutARecordedFolder) {
    struct Row { const char* what; DWORD type; std::vector<BYTE> data; };
    const Row rows[] = {
        {"no uninstall entry", REG_NONE, {}},
        {"no InstallLocation value", REG_SZ, {}},
        {"empty InstallLocation", REG_SZ, StringBytes(L"")},
        {"InstallLocation of type REG_DWORD", REG_DWORD, DwordBytes(3)},
        {"over-long InstallLocation", REG_SZ, StringBytes(L"C:\\" + std::wstring(300, L'x'))},
    };
    for (const Row& row : rows) {
        ScratchRegistry registry;
        // An empty REG_SZ row stands for a key without the value: another value is written so that
        // the key exists, and its 4 bytes are a wide "x" and its NUL.
        if (row.type == REG_SZ && row.data.empty()) {
            ASSERT_TRUE(WriteRawValue(UninstallKeyPath, L"DisplayName", REG_SZ, L"x", 4));
        } else if (row.type != REG_NONE) {
            ASSERT_TRUE(WriteRawValue(UninstallKeyPath, kInstallLocationValueName, row.type, row.data.data(),
                                      static_cast<DWORD>(row.data.size())));
        }
        EXPECT_EQ(0, RunStep()) << row.what;
    }
}

// Wine marks an ended process as gone at once, even one whose Unix process is stopped, so a
// process that outlives its termination is made here with a handle that may only wait: the
// termination is refused and the wait runs out.
TEST(TerminateAndWait, ReportsAProcessThatHasNotGoneInsteadOfEndingTheInstaller) {
    TempDir folder;
    const std::unique_ptr<RunningProgram> program = StartCopy(folder.path() + L"VyrBrowserC.exe");
    struct Row { const char* what; DWORD access; bool gone; };
    const Row rows[] = {
        {"handle that may only wait", SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, false},
        {"handle with all rights", 0x1F0FFF, true},
    };
    for (const Row& row : rows) {
        // One running program serves both rows, so their order matters: the wait-only handle
        // cannot end it, so TerminateAndWait must return false after its 2000 ms wait and the
        // program keeps running; the second row then ends it.
        win::UniqueHandle process(OpenProcess(row.access, FALSE, program->id()));
        ASSERT_TRUE(process.valid()) << row.what;
        EXPECT_EQ(row.gone, TerminateAndWait(process.get(), 2000)) << row.what;
        EXPECT_EQ(!row.gone, program->running()) << row.what;
    }
    // The program ended by the second row must exit with code 0.
    EXPECT_EQ(0u, program->exitCode());
}
