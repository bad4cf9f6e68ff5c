/*
 * Builds and reads the installed-files list as raw bytes. The list is a header of two
 * byte-order-mark bytes, then one UTF-16LE line per name, each unit written low byte first.
 * ParseInstalledFiles reverses InstalledFilesLine and keeps only the names IsSafeRecordName
 * accepts. The remaining functions each answer a question about a single name for the code that
 * removes or writes files.
 */
#include "engine/InstalledFilesList.h"

#include <cstdint>

#include "engine/RecordName.h"
#include "path/PathText.h"
#include "product/ProductFacts.h"

namespace {

constexpr char kByteOrderMark[] = "\xFF\xFE";

void AppendUnit(std::string* bytes, uint16_t unit) {
    bytes->push_back(static_cast<char>(unit & 0xFF));
    bytes->push_back(static_cast<char>(unit >> 8));
}

uint16_t UnitAt(const std::string& bytes, size_t offset) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8);
}


wchar_t UpperAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

}  // namespace

std::string InstalledFilesHeader() { return std::string(kByteOrderMark, 2); }

std::string InstalledFilesLine(const std::wstring& name) {
    std::string bytes;
    for (wchar_t c : name) AppendUnit(&bytes, static_cast<uint16_t>(c));
    AppendUnit(&bytes, u'\r');
    AppendUnit(&bytes, u'\n');
    return bytes;
}

std::vector<std::wstring> ParseInstalledFiles(const std::string& bytes) {
    std::vector<std::wstring> names;
    // The mark is optional when reading; a list without it is read from its first byte.
    const size_t start = bytes.compare(0, 2, kByteOrderMark, 2) == 0 ? 2 : 0;
    std::wstring line;
    // Stepping two bytes at a time while offset + 1 < size leaves a lone last byte of an
    // odd-length list unread.
    for (size_t offset = start; offset + 1 < bytes.size(); offset += 2) {
        const wchar_t unit = static_cast<wchar_t>(UnitAt(bytes, offset));
        // Units gather until LF. A last line that never reaches one stays in `line` and is dropped
        // when the loop ends.
        if (unit != L'\n') {
            line += unit;
            continue;
        }
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (IsSafeRecordName(line.c_str(), line.size())) names.push_back(line);
        line.clear();
    }
    return names;
}

std::vector<std::wstring> FoldersOfName(const std::wstring& name) {
    std::vector<std::wstring> folders;
    // Each separator after the first character ends a folder: "App\a\b.dll" gives "App" at i = 3
    // and "App\a" at i = 5. A leading separator yields nothing.
    for (size_t i = 0; i < name.size(); ++i)
        if (IsPathSeparator(name[i]) && i > 0) folders.push_back(name.substr(0, i));
    return folders;
}

bool IsProfileName(const std::wstring& name) {
    const std::wstring folder = kProfileFolder;
    // The name must go on past the folder with a separator right after it, so the bare folder or a
    // longer sibling name does not count. The compare ignores ASCII case only.
    if (name.size() <= folder.size() || !IsPathSeparator(name[folder.size()])) return false;
    for (size_t i = 0; i < folder.size(); ++i)
        if (UpperAscii(name[i]) != UpperAscii(folder[i])) return false;
    return true;
}

bool MayWriteRecord(bool isProfileName, bool fileExists, bool writtenByThisInstall) {
    // False only for an existing profile file that this install did not write.
    return !isProfileName || !fileExists || writtenByThisInstall;
}
