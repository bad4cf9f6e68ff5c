// The list of written files as plain functions: its text, which names it reads back, the
// decision on a profile record, and the "\\?\" form of paths.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/InstalledFilesList.h"
#include "engine/LongPath.h"

namespace {

using Names = std::vector<std::wstring>;

std::string Utf16(const std::wstring& text) {
    std::string bytes;
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

TEST(InstalledFilesList, WrittenNamesAreReadBack) {
    const Names names = {L"App\\VyrBrowserC.exe", L"User Data\\Local State", L"App\\locales\\zh-CN.pak",
                         L"App\\插件\\说明.txt", L"SetupPacket.7z.tmp", L"App/slashed.dll"};
    std::string text = InstalledFilesHeader();
    for (const std::wstring& name : names) text += InstalledFilesLine(name);
    EXPECT_EQ("\xFF\xFE", text.substr(0, 2)) << "UTF-16LE with its byte-order mark";
    EXPECT_EQ(names, ParseInstalledFiles(text));
}

TEST(InstalledFilesList, ReadsOnlyCompleteSafeLines) {
    const struct {
        std::string bytes;
        Names names;
    } cases[] = {
        {"", {}},
        {"\xFF\xFE", {}},
        {Utf16(L"App\\a.dll\r\n"), {L"App\\a.dll"}},  // without the mark
        {Utf16(L"App\\a.dll\n"), {L"App\\a.dll"}},    // a line ended by LF alone
        // A crash cut the last name short: "App\\VyrBrowserC" could be someone else's file.
        {"\xFF\xFE" + Utf16(L"App\\a.dll\r\nApp\\VyrBrowserC"), {L"App\\a.dll"}},
        {"\xFF\xFE" + Utf16(L"App\\a.dll\r\n") + "A", {L"App\\a.dll"}},  // an odd last byte
        // Names that would leave the install folder, or are no names at all, are not read.
        {Utf16(L"..\\..\\Windows\\x.dll\r\nC:\\x.dll\r\n\\x.dll\r\nApp\\..\\..\\x\r\n\r\nApp\\b.dll\r\n"),
         {L"App\\b.dll"}},
        {Utf16(L"App\\a.dll:stream\r\nApp\\con\r\nApp\\trailing.\r\nApp\\c.dll\r\n"), {L"App\\c.dll"}},
    };
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row)
        EXPECT_EQ(cases[row].names, ParseInstalledFiles(cases[row].bytes)) << "row " << row;
}

TEST(InstalledFilesList, FoldersOfANameOutermostFirst) {
    EXPECT_EQ((Names{L"App", L"App\\a", L"App\\a\\b"}), FoldersOfName(L"App\\a\\b\\c.dll"));
    EXPECT_EQ((Names{L"App", L"App/a"}), FoldersOfName(L"App/a/c.dll"));
    EXPECT_EQ(Names{}, FoldersOfName(L"SetupPacket.7z"));
}

TEST(InstalledFilesList, ProfileNamesAreThoseInsideUserData) {
    const struct {
        const wchar_t* name;
        bool profile;
    } cases[] = {
        {L"User Data\\Local State", true},       {L"user data\\Default\\Bookmarks", true},
        {L"User Data/Default/Login Data", true}, {L"User Data", false},
        {L"User Data2\\x", false},               {L"App\\User Data\\x", false},
        {L"UserData\\x", false},                 {L"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.profile, IsProfileName(c.name)) << testing::PrintToString(std::wstring(c.name));
}

TEST(MayWriteRecord, APersonsProfileFileStays) {
    const struct {
        bool profile, exists, writtenByThisInstall, write;
    } cases[] = {
        {false, false, false, true},
        {false, true, false, true},  // a program file is replaced
        {false, true, true, true},
        {true, false, false, true},  // the first-run profile fills what is missing
        {true, true, false, false},  // the person's own profile file
        {true, true, true, true},    // a later record of the same name in one package
    };
    for (size_t row = 0; row < sizeof cases / sizeof cases[0]; ++row)
        EXPECT_EQ(cases[row].write, MayWriteRecord(cases[row].profile, cases[row].exists, cases[row].writtenByThisInstall))
            << "row " << row;
}

TEST(ExtendedLengthPath, NamesEveryFullPathAsItIs) {
    const struct {
        const wchar_t* full;
        const wchar_t* extended;
    } cases[] = {
        {L"C:\\Vyr\\VyrBrowserC\\", L"\\\\?\\C:\\Vyr\\VyrBrowserC\\"},
        {L"C:\\Vyr\\Cache.", L"\\\\?\\C:\\Vyr\\Cache."},
        {L"\\\\server\\share\\Vyr\\", L"\\\\?\\UNC\\server\\share\\Vyr\\"},
        {L"\\\\?\\C:\\Vyr\\", L"\\\\?\\C:\\Vyr\\"},
        {L"\\\\?\\UNC\\server\\share\\", L"\\\\?\\UNC\\server\\share\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.extended, ExtendedLengthPath(c.full)) << testing::PrintToString(std::wstring(c.full));
        if (std::wstring(c.full).rfind(L"\\\\?", 0) != 0) {
            EXPECT_EQ(c.full, DisplayPath(c.extended)) << testing::PrintToString(std::wstring(c.full));
        }
    }
    EXPECT_EQ(L"\\\\?\\C:\\Vyr\\App\\a\\b.dll", ExtendedChildPath(L"\\\\?\\C:\\Vyr\\", L"App/a\\b.dll"));
}

// The folder is made full first: "/", doubled separators and ".." are read as Windows reads
// them, since the "\\?\\" form reads none of them.
TEST(ExtendedFolderPath, IsTheFullFolderEndingWithASeparator) {
    const struct {
        const wchar_t* folder;
        const wchar_t* extended;
    } cases[] = {
        {L"C:\\Vyr\\VyrBrowserC", L"\\\\?\\C:\\Vyr\\VyrBrowserC\\"},
        {L"C:/Vyr/VyrBrowserC/", L"\\\\?\\C:\\Vyr\\VyrBrowserC\\"},
        {L"C:\\\\VyrBrowserC\\", L"\\\\?\\C:\\VyrBrowserC\\"},
        {L"C:\\Vyr\\..\\VyrBrowserC", L"\\\\?\\C:\\VyrBrowserC\\"},
        {L"\\\\?\\C:\\Vyr", L"\\\\?\\C:\\Vyr\\"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.extended, ExtendedFolderPath(c.folder)) << testing::PrintToString(std::wstring(c.folder));
}

}  // namespace
