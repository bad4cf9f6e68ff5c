// A fresh, empty folder under the system temporary folder, removed with everything in it
// when the object goes away. path() ends with a backslash.
#pragma once

#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
};

// Whole-file helpers for fixtures and checks.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
bool ReadWholeFile(const std::wstring& path, std::string* bytes);
bool PathExists(const std::wstring& path);
// Deletes a folder tree (files first, then folders).
void RemoveTree(const std::wstring& dir);

}  // namespace testing_support
