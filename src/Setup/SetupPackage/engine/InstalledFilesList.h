// The list of the files an install wrote, kept in the install folder so that the next
// installer and the uninstaller remove what the product put there and nothing else. Plain
// code: no windows.h.
//
// Format: UTF-16LE text with a byte-order mark, one package-relative name per line, each
// line ended by CR LF. An install appends each name before it creates the file, so a crash
// leaves every file it created on the list; a last line without its end is a name cut short
// and is not read.
#pragma once

#include <string>
#include <vector>

// Where the list lives below the install folder: beside the uninstaller, which reads it.
constexpr wchar_t kInstalledFilesList[] = L"App\\VyrInstalledFiles.txt";

// The bytes a fresh list starts with, and the line of one name.
std::string InstalledFilesHeader();
std::string InstalledFilesLine(const std::wstring& name);

// The names of the complete lines, in order; a name that could leave the install folder
// (absolute, "..", a drive or a stream) is not read.
std::vector<std::wstring> ParseInstalledFiles(const std::string& bytes);

// The folders a name lies in below the install folder, outermost first: "App\a\b.dll"
// gives "App" and "App\a".
std::vector<std::wstring> FoldersOfName(const std::wstring& name);

// True for a name inside the browsing profile ("User Data\...").
bool IsProfileName(const std::wstring& name);

// May a record's file be written? A profile file that is there and that this install did not
// write itself is the person's and stays; every other record is written (a later record of
// the same name replacing an earlier one).
bool MayWriteRecord(bool isProfileName, bool fileExists, bool writtenByThisInstall);
