// The uninstaller's decisions as plain functions: which install it belongs to, what it
// removes in which order, the copy's command line, and how a run ends.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "uninstaller/CopyCommandLine.h"
#include "uninstaller/FolderIdentity.h"
#include "uninstaller/InstallFolder.h"
#include "uninstaller/RemovalPlan.h"
#include "uninstaller/TreeRemoval.h"
#include "uninstaller/UninstallResult.h"

namespace {

// InstallFolderOf takes the folder holding the program, requires its last component to be exactly
// App in any case, and returns that folder's parent with forward slashes turned into backslashes
// and a trailing backslash. For example, "D:/Programs/Vyr/App/VyrBrowserCUninstall.exe" drops the
// file name and App to give "D:\Programs\Vyr\". "MyApp" and "Apps" fail because the whole
// component must match. A drive root like "C:\" is accepted. A rootless "\App\..." path, a bare
// file name or an empty string gives an empty result.
TEST(InstallFolderOf, IsTheParentOfTheAppFolderTheUninstallerSitsIn) {
    struct Case {
        const wchar_t* program;
        const wchar_t* installFolder;
    } cases[] = {
        {L"C:\\Users\\p\\AppData\\Local\\Vyr\\VyrBrowserC\\App\\VyrBrowserCUninstall.exe",
         L"C:\\Users\\p\\AppData\\Local\\Vyr\\VyrBrowserC\\"},
        {L"D:\\Programs\\Vyr\\app\\VyrBrowserCUninstall.exe", L"D:\\Programs\\Vyr\\"},
        {L"D:/Programs/Vyr/App/VyrBrowserCUninstall.exe", L"D:\\Programs\\Vyr\\"},
        {L"\\\\server\\share\\Vyr\\App\\VyrBrowserCUninstall.exe", L"\\\\server\\share\\Vyr\\"},
        {L"C:\\App\\VyrBrowserCUninstall.exe", L"C:\\"},
        // A temporary copy, or a program anywhere else, names no install.
        {L"C:\\Users\\p\\AppData\\Local\\Temp\\VyrUninstall-8-1\\VyrBrowserCUninstall.exe", L""},
        {L"D:\\Programs\\Vyr\\MyApp\\VyrBrowserCUninstall.exe", L""},
        {L"D:\\Programs\\Vyr\\Apps\\VyrBrowserCUninstall.exe", L""},
        {L"\\App\\VyrBrowserCUninstall.exe", L""},
        {L"VyrBrowserCUninstall.exe", L""},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.installFolder, InstallFolderOf(c.program)) << "program " << c.program;
}

// SamePath ignores letter case, trailing separators and the choice of / or \. IsBelowFolder means
// strictly inside, so a folder is never below itself, as the first row shows. The match must end
// at a separator, so "C:\Vyr2\..." is not below "C:\Vyr\" and "C:\Vy" is not the same as
// "C:\Vyr\". Empty paths are neither the same as nor below anything, so an empty folder can never
// stand for every path.
TEST(PathRules, CompareCaseBlindWithEitherSeparator) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        bool same;
        // Whether a lies strictly inside folder b, not merely equal to it.
        bool aBelowB;
    } cases[] = {
        {L"C:\\Vyr\\", L"c:\\vyr", true, false},
        {L"C:/Vyr/", L"C:\\Vyr\\", true, false},
        {L"C:\\Vyr\\App\\VyrBrowserC.exe", L"C:\\Vyr\\", false, true},
        {L"C:\\VYR\\App", L"c:\\vyr", false, true},
        {L"C:\\Vyr2\\App\\VyrBrowserC.exe", L"C:\\Vyr\\", false, false},
        {L"C:\\Vy", L"C:\\Vyr\\", false, false},
        {L"D:\\Vyr\\App\\VyrBrowserC.exe", L"C:\\Vyr\\", false, false},
        {L"", L"", false, false},
        {L"C:\\Vyr\\App", L"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.same, SamePath(c.a, c.b)) << c.a << " vs " << c.b;
        EXPECT_EQ(c.aBelowB, IsBelowFolder(c.a, c.b)) << c.a << " below " << c.b;
    }
}

TEST(RegisteredFolder, IsTheLocationOrElseTheUninstallersInstall) {
    struct Case {
        const wchar_t* location;
        const wchar_t* command;
        const wchar_t* folder;
    } cases[] = {
        {L"C:\\Vyr\\VyrBrowserC\\", L"D:\\Other\\App\\VyrBrowserCUninstall.exe", L"C:\\Vyr\\VyrBrowserC\\"},
        {L"C:\\\\VyrBrowserC\\", L"", L"C:\\\\VyrBrowserC\\"},  // compared on disk, not as text
        {L"", L"C:\\Vyr\\VyrBrowserC\\App\\VyrBrowserCUninstall.exe", L"C:\\Vyr\\VyrBrowserC\\"},
        {L"", L"C:\\Vyr\\Other\\uninstall.exe", L""},
        {L"", L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.folder, RegisteredFolder(c.location, c.command)) << c.location << " | " << c.command;
}

// SameOnDisk holds only when both identities carry the set flag and agree on both volume serial
// and file index. Each row is checked in both argument orders to show the comparison is symmetric.
// Two default-constructed identities are not the same, so two folders that could not be opened are
// never taken for one another.
TEST(SameOnDisk, OnlyKnownAndEqualIdentities) {
    const FileIdentity folder{true, 0x1234, 42};
    struct Case {
        FileIdentity other;
        bool same;
    } cases[] = {
        {{true, 0x1234, 42}, true},
        {{true, 0x1234, 43}, false},   // another folder of the same volume
        {{true, 0x4321, 42}, false},   // the same index on another volume
        {{false, 0x1234, 42}, false},  // a folder that could not be opened
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.same, SameOnDisk(folder, c.other)) << c.other.volumeSerial << ":" << c.other.fileIndex;
        EXPECT_EQ(c.same, SameOnDisk(c.other, folder)) << c.other.volumeSerial << ":" << c.other.fileIndex;
    }
    EXPECT_FALSE(SameOnDisk(FileIdentity{}, FileIdentity{}));
}

// A folder is entered only when the directory bit is set and the reparse-point bit is not. Other
// bits such as read-only or hidden do not change the answer. A junction or folder link is
// therefore not descended through to the folder it points at.
TEST(IsFolderToEnter, OnlyRealFoldersAreEntered) {
    struct Case {
        unsigned attributes;
        bool enter;
    } cases[] = {
        {FILE_ATTRIBUTE_DIRECTORY, true},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, true},
        {FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, false},  // junction, folder link
        {FILE_ATTRIBUTE_NORMAL, false},
        {FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT, false},  // file link
    };
    for (const Case& c : cases) EXPECT_EQ(c.enter, IsFolderToEnter(c.attributes)) << std::hex << c.attributes;
}

// Splits a command line with the system's own CommandLineToArgvW, the same splitting a started
// program's arguments go through, and frees the returned block with LocalFree. That call parses
// the first token by simpler program-name rules, so callers put a plain program name first and
// check only the later arguments.
std::vector<std::wstring> Split(const std::wstring& commandLine) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::wstring> split(arguments, arguments + count);
    LocalFree(arguments);
    return split;
}

// Each argument is quoted, placed between a program name and a trailing "next", split back, and
// must come out unchanged as exactly the middle one of three parts. The rows cover spaces,
// non-ASCII text, an empty string, embedded quotes, backslashes before a quote, trailing
// backslashes and a UNC path. A trailing backslash is the case that breaks naive quoting: "C:\"
// wrapped as "C:\" reads the backslash-quote as a literal quote, giving C:" next as one argument.
// The check on "next" catches that swallowing.
TEST(QuoteArgument, SurvivesTheSystemsSplitting) {
    const wchar_t* arguments[] = {
        L"C:\\Vyr\\VyrBrowserC\\", L"C:\\", L"C:\\Program Files\\Vyr 浏览器\\", L"plain", L"", L"a\"b",
        L"a\\\"b", L"ends with two\\\\", L"\\\\server\\share\\Vyr\\",
    };
    for (const wchar_t* argument : arguments) {
        const std::vector<std::wstring> split = Split(L"program.exe " + QuoteArgument(argument) + L" next");
        ASSERT_EQ(3u, split.size()) << argument;
        EXPECT_EQ(argument, split[1]);
        EXPECT_EQ(L"next", split[2]) << argument;
    }
}

// Building a command line from a request and parsing it back must restore the install folder,
// process, release event and profile choice unchanged. The rows include a space and non-ASCII text
// in the folder, a drive root, both profile answers, and nine-digit numbers.
TEST(CopyCommandLine, IsReadBackAsTheSameRequest) {
    const CopyRequest requests[] = {
        {L"C:\\Users\\p\\AppData\\Local\\Vyr\\VyrBrowserC\\", 0x1c4, 0x1c8, false},
        {L"D:\\My Programs\\Vyr浏览器\\", 4, 8, true},
        {L"C:\\", 123456789, 987654321, false},
    };
    for (const CopyRequest& request : requests) {
        // Only the request fields are compared; the copy's program path just fills the first
        // token.
        const std::wstring line =
            CopyCommandLine(L"C:\\Users\\p\\AppData\\Local\\Temp\\VyrUninstall-1-2\\VyrBrowserCUninstall.exe", request);
        CopyRequest parsed;
        ASSERT_TRUE(ParseCopyCommandLine(line.c_str(), &parsed)) << line;
        EXPECT_EQ(request.installFolder, parsed.installFolder) << line;
        EXPECT_EQ(request.originalProcess, parsed.originalProcess) << line;
        EXPECT_EQ(request.releaseEvent, parsed.releaseEvent) << line;
        EXPECT_EQ(request.removeProfile, parsed.removeProfile) << line;
    }
}

// Parsing accepts nothing but the full, ordered option sequence with valid values. A missing
// value, a zero, trailing non-digits, a ten-digit number, an empty folder, options out of order,
// an unrecognized user-data word or any extra token all make it return false.
TEST(ParseCopyCommandLine, AnythingElseIsTheOriginalsOwnStart) {
    const wchar_t* lines[] = {
        L"",
        L"VyrBrowserCUninstall.exe",
        L"\"C:\\Vyr\\App\\VyrBrowserCUninstall.exe\"",
        L"u.exe C:\\Windows",
        L"u.exe --remove-install \"C:\\Vyr\\\\\"",
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process",
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process 0",
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process 12x",
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process 1234567890",
        L"u.exe --remove-install \"\" --after-process 12",
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process 12 extra",
        L"u.exe --after-process 12 --remove-install \"C:\\Vyr\\\\\"",
        // The earlier hand-off, without the release event and the answer about the browsing data.
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process 12",
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process 12 --release-event 16 --user-data",
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process 12 --release-event 16 --user-data yes",
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process 12 --release-event 0 --user-data keep",
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process 12 --user-data keep --release-event 16",
        L"u.exe --remove-install \"C:\\Vyr\\\\\" --after-process 12 --release-event 16 --user-data keep x",
    };
    for (const wchar_t* line : lines) {
        // The request starts filled with known values so each failed parse can be shown to leave
        // installFolder as it was, rather than half-written.
        CopyRequest request{L"untouched", 7};
        EXPECT_FALSE(ParseCopyCommandLine(line, &request)) << line;
        EXPECT_EQ(L"untouched", request.installFolder) << line;
    }
}

TEST(PlanRemoval, RemovesTheProductInOrderAndTheUninstallerLast) {
    const std::wstring group = L"C:\\Start\\Programs\\Vyr软件中心\\Vyr浏览器\\";
    const std::wstring quickLaunch = L"C:\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\Vyr浏览器.lnk";
    const std::wstring uninstaller = L"C:\\Vyr\\VyrBrowserC\\App\\VyrBrowserCUninstall.exe";
    using A = RemovalAction;
    const std::vector<Removal> shortcuts = {
        {A::Unpin, group + L"Vyr浏览器.lnk", L"startunpin"},
        {A::Unpin, quickLaunch, L"taskbarunpin"},
        {A::DeleteShortcut, L"C:\\Start\\Programs\\Vyr浏览器.lnk", L""},
        {A::DeleteShortcut, group + L"Vyr浏览器.lnk", L""},
        {A::DeleteShortcut, L"C:\\Desk\\Vyr浏览器.lnk", L""},
        {A::DeleteShortcut, quickLaunch, L""},
        {A::RemoveListedFiles, L"C:\\Vyr\\VyrBrowserC\\", uninstaller},
    };
    const std::vector<Removal> closing = {
        {A::RemoveFile, uninstaller, L""},
        {A::RemoveFile, L"C:\\Vyr\\VyrBrowserC\\App\\VyrInstalledFiles.txt", L""},
        {A::RemoveEmptyFolder, L"C:\\Vyr\\VyrBrowserC\\App", L""},
        {A::RemoveEmptyFolder, L"C:\\Vyr\\VyrBrowserC", L""},
        {A::DeleteShortcut, group + L"卸载Vyr浏览器.lnk", L""},
        {A::RemoveEmptyFolder, L"C:\\Start\\Programs\\Vyr软件中心\\Vyr浏览器", L""},
        {A::RemoveEmptyFolder, L"C:\\Start\\Programs\\Vyr软件中心", L""},
        {A::DeleteUninstallEntry, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VyrBrowserC", L""},
    };
    // The browsing profile goes only when the person asked for that.
    for (bool removeProfile : {false, true}) {
        // The group shortcuts are derived from the start-programs folder plus fixed group names,
        // and the Quick Launch link from the roaming folder. The profile flag only appends one
        // RemoveTree row after the listed files, leaving the closing list identical in both
        // passes.
        const ProductPlaces places{L"C:\\Vyr\\VyrBrowserC\\", L"C:\\Start\\Programs", L"C:\\Desk", L"C:\\Roaming",
                                   removeProfile};
        std::vector<Removal> product = shortcuts;
        if (removeProfile) product.push_back({A::RemoveTree, L"C:\\Vyr\\VyrBrowserC\\User Data", L""});
        const RemovalPlan plan = PlanRemoval(places);
        ASSERT_EQ(product.size(), plan.product.size()) << "removeProfile " << removeProfile;
        for (size_t i = 0; i < product.size(); ++i)
            EXPECT_TRUE(product[i] == plan.product[i]) << "product row " << i << ": " << plan.product[i].path;
        ASSERT_EQ(closing.size(), plan.closing.size());
        for (size_t i = 0; i < closing.size(); ++i)
            EXPECT_TRUE(closing[i] == plan.closing[i]) << "closing row " << i << ": " << plan.closing[i].path;
    }
}

// Each result has its own exit code from 0 to 6, and only Removed gives 0. Removed shows the
// information icon and Declined shows no icon and empty text. Every other result carries a warning
// icon and some text. ResultOfRemoval maps an empty leftover list to Removed and any leftover to
// PartlyRemoved.
TEST(UninstallResult, ZeroOnlyWhenTheProductIsGone) {
    struct Case {
        UninstallResult result;
        int exitCode;
        unsigned icon;
    } cases[] = {
        {UninstallResult::Removed, 0, MB_ICONINFORMATION},
        {UninstallResult::Declined, 1, 0},
        {UninstallResult::BrowserRunning, 2, MB_ICONWARNING},
        {UninstallResult::PartlyRemoved, 3, MB_ICONWARNING},
        {UninstallResult::NotAnInstall, 4, MB_ICONWARNING},
        {UninstallResult::CopyNotStarted, 5, MB_ICONWARNING},
        {UninstallResult::NotRegistered, 6, MB_ICONWARNING},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.exitCode, ExitCodeOf(c.result)) << "row " << c.exitCode;
        const ResultMessage message = MessageFor(c.result, {L"C:\\Vyr\\App\\busy.dll"});
        EXPECT_EQ(c.icon, message.icon) << "row " << c.exitCode;
        EXPECT_EQ(c.result != UninstallResult::Declined, !message.text.empty()) << "row " << c.exitCode;
    }
    EXPECT_EQ(UninstallResult::Removed, ResultOfRemoval({}));
    EXPECT_EQ(UninstallResult::PartlyRemoved, ResultOfRemoval({L"C:\\Vyr\\App\\busy.dll"}));
}

// With 11 leftovers, the first 8 paths each appear followed by a newline and the 9th is not named.
// The remaining 11 − 8 = 3 are only counted in the "另外 3 项" phrase.
TEST(UninstallResult, ThePartialMessageNamesWhatStaysAndCountsTheRest) {
    std::vector<std::wstring> left;
    for (int i = 1; i <= 11; ++i) left.push_back(L"C:\\Vyr\\App\\busy" + std::to_wstring(i) + L".dll");
    const std::wstring text = MessageFor(UninstallResult::PartlyRemoved, left).text;
    for (int i = 1; i <= 8; ++i) EXPECT_NE(std::wstring::npos, text.find(left[i - 1] + L"\n")) << text;
    EXPECT_EQ(std::wstring::npos, text.find(L"busy9.dll")) << text;
    EXPECT_NE(std::wstring::npos, text.find(L"另外 3 项")) << text;
}

}  // namespace
