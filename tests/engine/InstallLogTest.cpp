// The install log: what a support person reads after a good and a failed install, and that
// writing it never changes an install's outcome, wherever the temporary folder points.
#include <windows.h>
#include <process.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PackageBuilder.h"
#include "TempDir.h"
#include "engine/DUduzoLogic.h"
#include "engine/InstallLog.h"
#include "engine/InstallLogText.h"
#include "engine/InstallStep.h"
#include "win/Handles.h"

namespace {

using testing_support::PathExists;
using testing_support::ReadWholeFile;
using testing_support::TempDir;
using testing_support::WriteWholeFile;

// Points the temporary folder (TMP, which GetTempPathW reads first) elsewhere for one test.
class TemporaryFolderOverride {
public:
    // TMP is read first so the destructor can put it back. hadOld_ is true only when the variable
    // was set.
    explicit TemporaryFolderOverride(const std::wstring& folder) {
        wchar_t old[MAX_PATH + 1] = {};
        hadOld_ = GetEnvironmentVariableW(L"TMP", old, MAX_PATH + 1) > 0;
        old_ = old;
        SetEnvironmentVariableW(L"TMP", folder.c_str());
    }
    // Passing nullptr deletes TMP again when it was unset before the override.
    ~TemporaryFolderOverride() { SetEnvironmentVariableW(L"TMP", hadOld_ ? old_.c_str() : nullptr); }
    TemporaryFolderOverride(const TemporaryFolderOverride&) = delete;
    TemporaryFolderOverride& operator=(const TemporaryFolderOverride&) = delete;

private:
    bool hadOld_ = false;
    std::wstring old_;
};

// A missing or unreadable log gives an empty string, so later checks fail on the missing text
// instead of on the read.
std::string ReadLog(const std::wstring& folder) {
    std::string log;
    ReadWholeFile(folder + kInstallLogName, &log);
    return log;
}

// Runs step 0 (the carried demo package) and the step after it on the worker's code, on
// this thread, the way a run of the installer does; returns the job's result for step 0
// and where it installed.
struct InstallRun {
    bool installed = false;
    std::wstring installDir;
};

// The order matches a run: LogRunStart writes the opening lines before any step logs, and
// LogRunEnd(0) writes the closing line that the good-install test looks for. The result comes from
// the disk, not the job: the browser and the profile's Local State must exist and the package file
// must be gone.
InstallRun RunInstall(const std::wstring& installDir) {
    DUduzoLogic job;
    job.SetInstallDir(installDir.c_str());
    job.AddStep(InstallStepTable[0]);
    job.AddStep(InstallStepTable[3]);
    LogRunStart();
    DUduzoLogic::InstallThreadProc(&job);
    LogRunEnd(0);
    InstallRun run;
    run.installDir = job.installDir;
    run.installed = PathExists(job.installDir + L"App\\VyrBrowserC.exe") &&
                    PathExists(job.installDir + L"User Data\\Local State") &&
                    !PathExists(job.installDir + L"SetupPacket.7z");
    return run;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first call gets the byte count and the second fills the buffer. The explicit length keeps
// the terminator out, and empty text gives size 0 and an empty string.
std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], size, nullptr, nullptr);
    return bytes;
}

// The log line that starts with `start` (after its time and thread), without its end.
std::string LineStartingWith(const std::string& log, const std::string& start) {
    // Each line starts with its time and a bracketed thread tag ending in "] ". The result runs
    // from after that up to "\r\n", for example "... [T00ab] install failed at x\r\n" gives
    // "install failed at x".
    const size_t at = log.find("] " + start);
    if (at == std::string::npos) return "";
    return log.substr(at + 2, log.find("\r\n", at) - at - 2);
}

// The lines a run starts with, as this test program (which carries the installer's version
// block) and the system it runs on give them.
std::string ExpectedStartLine() {
    // The installer logs its own module path, which for this run is the test program's.
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH + 1);
    return "==== installer 1.0.14.0 started: " + Utf8(path);
}

std::string ExpectedWindowsLineStart() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    // RtlGetVersion reports the real system version whatever the program's manifest says, unlike
    // GetVersionEx; it returns 0 on success.
    const auto getVersion = reinterpret_cast<RtlGetVersionFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOEXW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!getVersion || getVersion(&info) != 0) return "(RtlGetVersion failed)";
    return "Windows " + std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + " build " +
           std::to_string(info.dwBuildNumber);
}

// The system's own words for `error`, as FormatMessageW gives them, without the line end.
std::string SystemWords(DWORD error) {
    wchar_t text[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, 512, nullptr);
    std::wstring words(text, length);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) words.pop_back();
    return Utf8(words);
}

TEST(InstallLog, AGoodInstallTellsVersionsFolderPackageAndEachStep) {
    TempDir temp;
    TemporaryFolderOverride tmp(temp.path());
    // A non-ASCII install folder checks that the log writes paths as UTF-8, the byte form expected
    // below.
    const InstallRun run = RunInstall(temp.path() + L"install\\浏览器\\");
    ASSERT_TRUE(run.installed);

    const std::string log = ReadLog(temp.path());
    EXPECT_EQ(ExpectedStartLine(), LineStartingWith(log, "==== installer ")) << log;
    const std::string windows = LineStartingWith(log, "Windows ");
    EXPECT_EQ(0u, windows.find(ExpectedWindowsLineStart())) << windows;
    EXPECT_TRUE(Contains(windows, ", workstation") || Contains(windows, ", server")) << windows;
    for (const char* expected : {"\r\n", "install into \"", "\\install\\\xE6\xB5\x8F\xE8\xA7\x88\xE5\x99\xA8\\\", steps 0, 3",
                                 "records written", "step 0 (unpack the package): done, ",
                                 "] carried package: checked, XXH3-64 ", "] package file: checked, XXH3-64 ",
                                 "step 3 (default browser (does nothing)): done, ", "==== installer ended, exit code 0"})
        EXPECT_TRUE(Contains(log, expected)) << "missing \"" << expected << "\" in:\n" << log;
    // The record count is the carried demo package's.
    EXPECT_TRUE(Contains(log, " 6 records written")) << log;
    EXPECT_FALSE(Contains(log, "FAILED")) << log;
    EXPECT_FALSE(Contains(log, "window closed")) << "no window was closed in this run:\n" << log;
}

TEST(InstallLog, AFailedInstallNamesTheStepAndItsErrorInWords) {
    TempDir temp;
    TemporaryFolderOverride tmp(temp.path());
    ASSERT_TRUE(WriteWholeFile(temp.path() + L"file", "a file where the install folder's parent should be"));
    // A file standing where a parent folder is needed makes the folder impossible to create, which
    // Windows reports as ERROR_PATH_NOT_FOUND (3).
    EXPECT_FALSE(RunInstall(temp.path() + L"file\\sub\\").installed);

    // The install folder's parent is a file: making the folder finds no path.
    const std::string log = ReadLog(temp.path());
    EXPECT_TRUE(Contains(log, "step 0 (unpack the package): FAILED, error 3, ")) << log;
    EXPECT_EQ("install failed at step 0 (unpack the package): error 3: " + SystemWords(ERROR_PATH_NOT_FOUND),
              LineStartingWith(log, "install failed at "))
        << log;
    EXPECT_FALSE(Contains(log, "step 3")) << "no step runs after a failure:\n" << log;
}

// Where the log can't be written, the install goes on exactly as without a log.
TEST(InstallLog, AnUnwritableLogNeverChangesTheInstall) {
    TempDir temp;
    const std::wstring heldFolder = temp.path() + L"held\\";
    ASSERT_TRUE(CreateDirectoryW(heldFolder.c_str(), nullptr));
    ASSERT_TRUE(WriteWholeFile(heldFolder + kInstallLogName, "held\r\n"));
    // Share mode 0 makes every other open of this file fail while `held` lives.
    win::UniqueFile held(CreateFileW((heldFolder + kInstallLogName).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held) << "the fixture holds the log open without sharing";

    struct Case {
        const char* name;
        std::wstring folder;
    } cases[] = {
        {"a temporary folder that does not exist", temp.path() + L"missing\\"},
        {"a log held open by another program", heldFolder},
        {"a full disk (the log is a link to /dev/full)", VYR_FULL_DISK_FIXTURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolderOverride tmp(c.folder);
        // Each case gets its own install folder (index 0, 1 or 2 from the pointer difference), so
        // no case turns into a reinstall of the one before.
        const std::wstring installDir = temp.path() + L"install-" + std::to_wstring(&c - cases) + L"\\";
        // A clean last error keeps a value left by an earlier case from touching this run.
        SetLastError(ERROR_SUCCESS);
        EXPECT_TRUE(RunInstall(installDir).installed);
        // A log that cannot be opened or written must not be rotated aside either.
        EXPECT_FALSE(PathExists(c.folder + kOldInstallLogName)) << "nothing moved aside";
    }
    // The handle is closed first so the held log can be read and shown unchanged.
    held.reset();
    std::string heldLog;
    ASSERT_TRUE(ReadWholeFile(heldFolder + kInstallLogName, &heldLog));
    EXPECT_EQ("held\r\n", heldLog);
}

TEST(InstallLog, AFailureWithoutAnErrorCodeIsNotCalledSuccess) {
    TempDir temp;
    TemporaryFolderOverride tmp(temp.path());
    // A failed step whose error is ERROR_SUCCESS must still be logged as a failure, with its own
    // words in place of a system message.
    LogStep(0, false, ERROR_SUCCESS, 3);
    const std::string log = ReadLog(temp.path());
    EXPECT_TRUE(Contains(log, "install failed at step 0 (unpack the package): error 0: the step left no error code"))
        << log;
}

// Callers read GetLastError after logging, so both LogStep and LogPackage must leave the thread's
// value as they found it.
TEST(InstallLog, LoggingKeepsTheThreadsLastError) {
    TempDir temp;
    TemporaryFolderOverride tmp(temp.path());
    SetLastError(ERROR_DISK_FULL);
    LogStep(0, false, ERROR_DISK_FULL, 12);
    LogPackage(1, 1);
    EXPECT_EQ(static_cast<DWORD>(ERROR_DISK_FULL), GetLastError());
}

constexpr uint32_t kLinesEach = 200;

// Thread body for _beginthreadex; each of the two threads writes kLinesEach package lines.
unsigned __stdcall WritePackageLines(void*) {
    for (uint32_t i = 0; i < kLinesEach; ++i) LogPackage(123456789, i);
    return 0;
}

// The worker and the window thread both write: every line arrives whole.
TEST(InstallLog, LinesFromTwoThreadsStayWhole) {
    TempDir temp;
    TemporaryFolderOverride tmp(temp.path());
    // _beginthreadex returns 0 on failure, which the ASSERT below catches through the handle's
    // truth value.
    const auto start = [] {
        return win::UniqueHandle(
            reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, WritePackageLines, nullptr, 0, nullptr)));
    };
    win::UniqueHandle first = start();
    win::UniqueHandle second = start();
    ASSERT_TRUE(first && second);
    HANDLE both[] = {first.get(), second.get()};
    ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, both, TRUE, 60000));

    const std::string log = ReadLog(temp.path());
    size_t lines = 0;
    // Each line must end in CR LF, carry one package text and stay under 80 bytes, so two lines
    // run together would fail. A line split apart or lost would change the count of 2 * 200 = 400.
    for (size_t start = 0; start < log.size();) {
        const size_t end = log.find("\r\n", start);
        ASSERT_NE(std::string::npos, end) << "a line without its end";
        const std::string line = log.substr(start, end - start);
        EXPECT_TRUE(Contains(line, "] package: 123456789 bytes, ") && line.size() < 80) << line;
        ++lines;
        start = end + 2;
    }
    EXPECT_EQ(2 * kLinesEach, lines);
}

// A run that finds the log past its cap moves it to the old log's name (replacing an older
// one) and starts a new log, so the two stay bounded.
TEST(InstallLog, StaysBoundedAcrossRuns) {
    TempDir temp;
    TemporaryFolderOverride tmp(temp.path());
    // One byte over the cap, the first size for which InstallLogNeedsRotation is true.
    const std::string full(static_cast<size_t>(kInstallLogCapBytes) + 1, 'x');
    ASSERT_TRUE(WriteWholeFile(temp.path() + kInstallLogName, full));
    ASSERT_TRUE(WriteWholeFile(temp.path() + kOldInstallLogName, "an older run"));

    LogRunStart();
    std::string old;
    ASSERT_TRUE(ReadWholeFile(temp.path() + kOldInstallLogName, &old));
    EXPECT_TRUE(old == full) << "the full log becomes the old log";
    const std::string log = ReadLog(temp.path());
    EXPECT_LT(log.size(), 1000u);
    EXPECT_TRUE(Contains(log, "==== installer ")) << log;

    // The new log is far under the cap, so this run appends instead of rotating again.
    LogRunStart();
    EXPECT_TRUE(Contains(ReadLog(temp.path()), "==== installer ")) << "a log under the cap is appended to";
    ASSERT_TRUE(ReadWholeFile(temp.path() + kOldInstallLogName, &old));
    EXPECT_TRUE(old == full) << "the old log stays until the log is full again";
}

TEST(InstallLogText, StepNamesLinesAndVersions) {
    EXPECT_EQ(L"unpack the package", InstallStepName(0));
    EXPECT_EQ(L"launch the browser", InstallStepName(7));
    EXPECT_EQ(L"close the running browser", InstallStepName(8));
    // Steps without a known name fall back to "step" and their number.
    EXPECT_EQ(L"step 9", InstallStepName(9));

    SYSTEMTIME time = {};
    time.wYear = 2026, time.wMonth = 3, time.wDay = 4, time.wHour = 5, time.wMinute = 6, time.wSecond = 7;
    time.wMilliseconds = 8;
    // Milliseconds are padded to three digits (8 gives 008), the thread id to four lowercase hex
    // digits (0xab gives T00ab), and the text is written as UTF-8 ending in CR LF.
    EXPECT_EQ("2026-03-04 05:06:07.008 [T00ab] Vyr\xE6\xB5\x8F\xE8\xA7\x88\xE5\x99\xA8\r\n",
              FormatLogLine(time, 0xab, L"Vyr浏览器"));

    // A version block: its header and key, then the fixed part at a 4-byte boundary.
    std::vector<unsigned char> block(40 + sizeof(VS_FIXEDFILEINFO), 0);
    VS_FIXEDFILEINFO info = {};
    info.dwSignature = 0xFEEF04BD;
    info.dwFileVersionMS = MAKELONG(14, 1);
    info.dwFileVersionLS = MAKELONG(0, 2);
    std::memcpy(block.data() + 40, &info, sizeof info);
    EXPECT_EQ(L"1.14.2.0", FixedFileVersion(block.data(), block.size()));
    // One byte short of the fixed part, only the 40-byte header, or no block at all each give an
    // empty version.
    EXPECT_EQ(L"", FixedFileVersion(block.data(), block.size() - 1)) << "cut off";
    EXPECT_EQ(L"", FixedFileVersion(block.data(), 40));
    EXPECT_EQ(L"", FixedFileVersion(nullptr, 100));

    EXPECT_FALSE(InstallLogNeedsRotation(0));
    // Rotation needs a size strictly above the cap: a log exactly at the cap is still appended to.
    EXPECT_FALSE(InstallLogNeedsRotation(kInstallLogCapBytes));
    EXPECT_TRUE(InstallLogNeedsRotation(kInstallLogCapBytes + 1));
}

}  // namespace
