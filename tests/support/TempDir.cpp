/*
 * Makes uniquely named folders under the system temporary folder and deletes folder trees
 * recursively; TempDir's destructor hands its path to RemoveTree. Also reads and writes whole
 * files.
 */
#include "TempDir.h"

#include <windows.h>

#include <stdexcept>

#include "win/Handles.h"

namespace testing_support {

TempDir::TempDir() {
    wchar_t base[MAX_PATH + 1] = {};
    if (!GetTempPathW(MAX_PATH, base)) throw std::runtime_error("no temporary folder");
    // The counter is shared by every TempDir in the process, and with the process ID it gives each
    // candidate a new name. A name already taken makes CreateDirectoryW fail, so the next number
    // is tried, up to 100 times.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring candidate = std::wstring(base) + L"vyrtest-" + std::to_wstring(GetCurrentProcessId()) +
                                 L"-" + std::to_wstring(++counter) + L"\\";
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() { RemoveTree(path_); }

void RemoveTree(const std::wstring& dir) {
    std::wstring root = dir;
    // Adding the separator lets the "*" pattern and child names be appended directly.
    if (!root.empty() && root.back() != L'\\' && root.back() != L'/') root += L'\\';
    WIN32_FIND_DATAW entry;
    win::UniqueFind find(FindFirstFileW((root + L"*").c_str(), &entry));
    if (find) {
        do {
            std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring full = root + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full);
            } else {
                // Clears attributes such as read-only that would make DeleteFileW fail.
                SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(full.c_str());
            }
        } while (FindNextFileW(find.get(), &entry));
    }
    // The folder itself goes last, once its contents are gone. Failures are ignored.
    RemoveDirectoryW(root.c_str());
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    win::UniqueFile file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    // An empty write skips WriteFile. written stays 0, which equals the size, so an empty file
    // counts as success.
    BOOL ok = bytes.empty() || WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return ok && written == bytes.size();
}

bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
    // Sharing both read and write lets this open a file that another handle still holds for
    // writing.
    win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) return false;
    bytes->assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    return bytes->empty() ||
           (ReadFile(file.get(), &(*bytes)[0], static_cast<DWORD>(bytes->size()), &read, nullptr) && read == bytes->size());
}

bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace testing_support
