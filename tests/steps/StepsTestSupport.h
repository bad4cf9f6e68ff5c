// Helpers shared by the integration-step tests: registry reads with type and size, the
// test program's own folder, a COM apartment and shortcut files read back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace steps_test {

// The folder of the running test program (where the build puts every program and fixture),
// ending with "\".
std::wstring ProgramFolder();

struct RegValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};
// False when the key or the value is missing.
bool ReadValue(const wchar_t* keyPath, const wchar_t* name, RegValue* value);
// The bytes of `text` with its terminating NUL, as REG_SZ data should hold them.
std::vector<BYTE> StringBytes(const std::wstring& text);
std::vector<BYTE> DwordBytes(DWORD value);
// Stores raw bytes of any type under HKCU\keyPath (creating the key).
bool WriteRawValue(const wchar_t* keyPath, const wchar_t* name, DWORD type, const void* data, DWORD bytes);

// A multithreaded COM apartment for the life of the object, as the install worker has.
class ComApartment {
public:
    ComApartment() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
    ~ComApartment() { CoUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

struct ShortcutFields {
    std::wstring target;
    std::wstring description;
};
// Loads a .lnk file through IShellLinkW; false when it cannot be loaded.
bool LoadShortcut(const std::wstring& file, ShortcutFields* fields);

// The demo product's tree as the build lays it out (what its package holds), ending "\".
std::wstring DemoTree();
// A program of that tree's App folder: "VyrBrowserC.exe" or "VyrBrowserCUninstall.exe".
std::wstring DemoProgram(const wchar_t* name);

// Copies a file, replacing an existing one.
bool CopyProgram(const std::wstring& from, const std::wstring& to);
// Creates every missing folder of `path` (which ends with "\").
bool CreateFolders(const std::wstring& path);

// Readable forms for failure messages.
std::string Narrow(const std::wstring& text);

}  // namespace steps_test
