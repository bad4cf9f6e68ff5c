// The plain decisions of the integration steps, each over a table of cases.
#include <gtest/gtest.h>

#include <string>

#include "StepsTestSupport.h"
#include "path/PathText.h"
#include "steps/InstallPathRules.h"
#include "steps/ProductProcesses.h"
#include "steps/Shortcut.h"
#include "steps/UninstallValues.h"
#include "steps/WindowsVersion.h"
#include "steps/WriteDenyDecision.h"

using steps_test::Narrow;

// Table-driven tests of the plain decision functions that the integration steps use. They cover
// the uninstall registry values, the mapping of a reported system version to a WindowsVersion
// code, install path syntax, whether an access list forbids writing, the folder part of a shortcut
// path and product image names. Each loop streams the row index, and sometimes the input, so one
// EXPECT covers a whole table and a failure still names its case. The last test runs
// GetWindowsVersion against the system the tests run on.
TEST(UninstallValues, CommandIsQuotedExactlyWhenThePathHoldsASpace) {
    struct Row { const wchar_t* path; const wchar_t* expected; };
    // Quoting depends only on a space in the path. Forward slashes and non-ASCII characters
    // without a space stay unquoted, and a quoted path gains exactly one quote at each end.
    const Row rows[] = {
        {L"D:\\My Apps\\Vyr\\App\\VyrBrowserCUninstall.exe", L"\"D:\\My Apps\\Vyr\\App\\VyrBrowserCUninstall.exe\""},
        {L"C:\\Vyr\\User Name\\App\\u.exe", L"\"C:\\Vyr\\User Name\\App\\u.exe\""},
        {L"C:\\a b c\\App\\u.exe", L"\"C:\\a b c\\App\\u.exe\""},
        {L"C:\\users\\root\\AppData\\Local\\Vyr\\VyrBrowserC\\App\\VyrBrowserCUninstall.exe",
         L"C:\\users\\root\\AppData\\Local\\Vyr\\VyrBrowserC\\App\\VyrBrowserCUninstall.exe"},
        {L"D:/Vyr/Browser/App\\VyrBrowserCUninstall.exe", L"D:/Vyr/Browser/App\\VyrBrowserCUninstall.exe"},
        {L"C:\\浏览器\\App\\u.exe", L"C:\\浏览器\\App\\u.exe"},
    };
    // The row index in the message identifies which case failed, since all rows share one EXPECT.
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].expected, FormatUninstallCommand(rows[i].path)) << "row " << i;
}

// 0.0 shows a zero minor part is kept, and 65535.65535 shows both parts print in full decimal with
// no padding or truncation.
TEST(UninstallValues, VersionIsMajorDotMinorWithoutPadding) {
    struct Row { uint32_t major, minor; const wchar_t* expected; };
    const Row rows[] = {
        {1, 0, L"1.0"}, {7, 3, L"7.3"}, {0, 0, L"0.0"}, {65535, 65535, L"65535.65535"}, {10, 12, L"10.12"},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].expected, FormatDisplayVersion(rows[i].major, rows[i].minor)) << "row " << i;
}

// The year takes four columns and month and day two each, padded on the left with blanks. For
// example, 2026, 1, 31 gives "2026- 1-31", and year 999 gains a leading blank.
TEST(UninstallValues, DateIsPaddedWithBlanksNotZeros) {
    struct Row { int year, month, day; const wchar_t* expected; };
    const Row rows[] = {
        {2013, 5, 7, L"2013- 5- 7"},
        {2013, 12, 25, L"2013-12-25"},
        {2026, 1, 31, L"2026- 1-31"},
        {2026, 10, 1, L"2026-10- 1"},
        {999, 9, 9, L" 999- 9- 9"},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].expected, FormatInstallDate(rows[i].year, rows[i].month, rows[i].day)) << "row " << i;
}

// Columns are platform id, major, minor and product type. The product type changes the result only
// for 6.0, 6.1 and 6.2, where a server or domain controller gets a server code. 5.2 maps to Server
// 2003 for both types, and 5.3, 6.3 and later, and platform 3 fall to VersionOther.
TEST(WindowsVersionMap, EveryReportedSystemMapsToItsCode) {
    // Product type values as the rows pass them; the domain controller row maps like the server
    // row.
    constexpr uint8_t kWorkstation = 1, kDomainController = 2, kServer = 3;
    struct Row { uint32_t platform, major, minor; uint8_t product; WindowsVersion expected; };
    const Row rows[] = {
        {0, 3, 10, kWorkstation, VersionWin32s},
        {1, 4, 10, kWorkstation, VersionWin9x},
        {1, 4, 90, kServer, VersionWin9x},
        {2, 3, 51, kWorkstation, VersionNT4},
        {2, 4, 0, kWorkstation, VersionNT4},
        {2, 4, 0, kServer, VersionNT4},
        {2, 5, 0, kWorkstation, VersionWin2000},
        {2, 5, 1, kWorkstation, VersionWinXP},
        {2, 5, 2, kServer, VersionWinServer2003},
        {2, 5, 2, kWorkstation, VersionWinServer2003},
        {2, 5, 3, kWorkstation, VersionOther},
        {2, 6, 0, kWorkstation, VersionVista},
        {2, 6, 0, kServer, VersionServer2008},
        {2, 6, 0, kDomainController, VersionServer2008},
        {2, 6, 1, kWorkstation, VersionWin7},
        {2, 6, 1, kServer, VersionServer2008},
        {2, 6, 2, kWorkstation, VersionWin8},
        {2, 6, 2, kServer, VersionServer2012},
        {2, 6, 3, kWorkstation, VersionOther},
        {2, 7, 0, kWorkstation, VersionOther},
        {2, 10, 0, kWorkstation, VersionOther},
        {3, 6, 1, kWorkstation, VersionOther},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(r.expected, MapWindowsVersion(r.platform, r.major, r.minor, r.product))
            << "row " << i << ": platform " << r.platform << ", " << r.major << "." << r.minor << ", product "
            << int(r.product);
    }
}

// Relies on the WindowsVersion codes being ordered, so that one comparison against
// kFirstVersionWithPins puts XP and Server 2003 below and Vista and Server 2008 at or above.
TEST(WindowsVersionMap, PinsStartAtVista) {
    EXPECT_LT(VersionWinXP, kFirstVersionWithPins);
    EXPECT_LT(VersionWinServer2003, kFirstVersionWithPins);
    EXPECT_GE(VersionVista, kFirstVersionWithPins);
    EXPECT_GE(VersionServer2008, kFirstVersionWithPins);
}

// A valid path starts with an ASCII letter, a colon and a slash or backslash. UNC forms and a bare
// "C:" are rejected, and : * ? " < > | are rejected after the drive. Blanks, control characters,
// doubled separators and non-ASCII text pass. "C:\" is three characters, so adding 257 letters
// gives 260, the longest accepted length, and 258 letters gives 261, which is rejected.
TEST(InstallPathRules, SyntaxTable) {
    struct Row { std::wstring path; bool valid; };
    const Row rows[] = {
        {L"", false},
        {L"C:", false},
        {L"C:\\", true},
        {L"C:/", true},
        {L"z:\\x", true},
        {L"C:x\\y", false},
        {L"1:\\x", false},
        {L"\\\\server\\share\\x", false},
        {L"//server/share/x", false},
        {L"CC\\x", false},
        {L"\u00c4:\\x", false},
        {L"C:/Program Files/x", true},
        {L"C:\\a:b", false},
        {L"C:\\a*b", false},
        {L"C:\\a?b", false},
        {L"C:\\a\"b", false},
        {L"C:\\a<b", false},
        {L"C:\\a>b", false},
        {L"C:\\a|b", false},
        {L"C:\\a\\\\b\\", true},
        {L"C:\\trailing blank ", true},
        {L"C:\\control\x01char", true},
        {L"C:\\Vyr浏览器\\", true},
        {L"C:\\" + std::wstring(256, L'a'), true},  // 259 characters
        {L"C:\\" + std::wstring(257, L'a'), true},  // 260
        {L"C:\\" + std::wstring(258, L'a'), false}, // 261
        {L"C:\\" + std::wstring(256, L'a') + L"|", false},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].valid, IsValidInstallPath(rows[i].path.c_str()))
            << "row " << i << " (" << rows[i].path.size() << " characters): " << Narrow(rows[i].path);
    // A null path is rejected rather than dereferenced.
    EXPECT_FALSE(IsValidInstallPath(nullptr));
}

// Each entry is a type and a mask. Writing is forbidden only when a single deny entry holds every
// bit of kAllFour, or generic write or generic all. Bits spread over several deny entries do not
// add up, audit entries are ignored, and an earlier allow does not cancel a later deny.
TEST(WriteDenyDecision, OnlyADenyEntryWithAllFourWriteRightsOrGenericWriteForbidsWriting) {
    constexpr uint8_t kAllow = 0, kDeny = 1, kAudit = 2;
    // Removing any one of these four bits from a deny entry makes the result false, as the four
    // rows after the third show.
    constexpr uint32_t kAllFour = 0x2 | 0x4 | 0x10 | 0x100;
    struct Row { std::vector<AccessEntry> entries; bool denies; };
    const Row rows[] = {
        {{}, false},
        {{{kAllow, 0x1F01FF}}, false},
        {{{kDeny, kAllFour}}, true},
        {{{kDeny, 0x1F01FF}}, true},
        {{{kDeny, kAllFour & ~0x100u}}, false},
        {{{kDeny, kAllFour & ~0x2u}}, false},
        {{{kDeny, kAllFour & ~0x4u}}, false},
        {{{kDeny, kAllFour & ~0x10u}}, false},
        {{{kDeny, 0x40000000}}, true},   // generic write maps to the four
        {{{kDeny, 0x10000000}}, true},   // generic all too
        {{{kDeny, 0x80000000 | 0x20000000}}, false},  // generic read and execute do not
        {{{kAllow, 0x40000000}}, false},
        {{{kDeny, 0x2}, {kDeny, 0x4}, {kDeny, 0x10}, {kDeny, 0x100}}, false},
        {{{kAllow, kAllFour}, {kDeny, kAllFour}}, true},
        {{{kAudit, kAllFour}}, false},
        {{{kAllow, 0x1F01FF}, {kDeny, 0x1}, {kDeny, kAllFour | 0x20}}, true},
    };
    // For the empty row, data() may be null with a size of 0, so that row also checks the
    // no-entries call.
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].denies, DeniesWrite(rows[i].entries.data(), rows[i].entries.size())) << "row " << i;
}

// The folder part runs through the later of the last backslash and the last slash. For example,
// "C:\a/b\c.lnk" keeps "C:\a/b\". A path with no separator, or an empty path, gives an empty
// folder.
TEST(ShortcutFolderPart, EndsAtTheLaterOfBothSeparators) {
    struct Row { const wchar_t* path; const wchar_t* folder; };
    const Row rows[] = {
        {L"C:\\a\\b.lnk", L"C:\\a\\"},
        {L"C:/a/b.lnk", L"C:/a/"},
        {L"C:\\a/b\\c.lnk", L"C:\\a/b\\"},
        {L"C:/a\\b/c.lnk", L"C:/a\\b/"},
        {L"c.lnk", L""},
        {L"", L""},
    };
    for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(rows[i].folder, FolderPartOf(rows[i].path)) << "row " << i;
}

// Only ASCII case is ignored, and the whole name must match. A missing letter, a trailing blank or
// the shorter "VyrBrowser.exe" does not match.
TEST(ProductProcesses, ImageNamesMatchWithoutAsciiCase) {
    struct Row { const wchar_t* name; bool matches; };
    const Row rows[] = {
        {L"VyrBrowserC.exe", true}, {L"vyrbrowserc.exe", true}, {L"VYRWEB.EXE", true},
        {L"VyrUpdate.exe", true},   {L"VyrBrowserC.ex", false}, {L"VyrBrowserC.exe ", false},
        {L"VyrBrowser.exe", false}, {L"", false},               {L"explorer.exe", false},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].matches, IsProductImageName(rows[i].name)) << "row " << i << ": " << Narrow(rows[i].name);
}

// Wine's default prefix reports NT 6.1 workstation.
TEST(GetWindowsVersion, MapsWhatTheSystemReports) {
    // Checks the live query against the table above: the row for 6.1 workstation maps to
    // VersionWin7.
    EXPECT_EQ(VersionWin7, GetWindowsVersion());
}
