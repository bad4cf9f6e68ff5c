/*
 * Helpers shared by the step tests. They find the test program's folder, read and write raw
 * HKEY_CURRENT_USER values and build their byte images, and load a shortcut's target and
 * description through the shell link object. They also locate the build's demo programs through
 * Wine's Z: drive, copy files, create folder chains and convert wide text to UTF-8 for failure
 * messages.
 */
#include "StepsTestSupport.h"

#include <shlobj.h>
#include <shobjidl.h>

#include "win/ComPtr.h"
#include "win/Handles.h"

namespace steps_test {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the trailing backslash. With no backslash, npos + 1 wraps to 0 and the result is
    // empty.
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

bool ReadValue(const wchar_t* keyPath, const wchar_t* name, RegValue* value) {
    win::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, key.put()) != ERROR_SUCCESS) return false;
    DWORD bytes = 0;
    // The first query passes no buffer and only learns the type and the size in bytes.
    if (RegQueryValueExW(key.get(), name, nullptr, &value->type, nullptr, &bytes) != ERROR_SUCCESS) return false;
    value->data.assign(bytes, 0);
    // The second query fills a buffer sized from the first, and bytes is updated to what was
    // actually written.
    return RegQueryValueExW(key.get(), name, nullptr, &value->type, value->data.data(), &bytes) == ERROR_SUCCESS;
}

std::vector<BYTE> StringBytes(const std::wstring& text) {
    const BYTE* begin = reinterpret_cast<const BYTE*>(text.c_str());
    // Includes the terminating null, as a registry string value stores it. For example, L"ab"
    // gives 6 bytes.
    return std::vector<BYTE>(begin, begin + (text.size() + 1) * sizeof(wchar_t));
}

std::vector<BYTE> DwordBytes(DWORD value) {
    // The bytes are in the machine's native order, which is the layout REG_DWORD uses on Windows.
    const BYTE* begin = reinterpret_cast<const BYTE*>(&value);
    return std::vector<BYTE>(begin, begin + sizeof(value));
}

bool WriteRawValue(const wchar_t* keyPath, const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
    win::UniqueRegKey key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.put(), nullptr) !=
        ERROR_SUCCESS)
        return false;
    return RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), bytes) == ERROR_SUCCESS;
}

bool LoadShortcut(const std::wstring& file, ShortcutFields* fields) {
    win::ComPtr<IShellLinkW> link;
    win::ComPtr<IPersistFile> persist;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(link.put()))) ||
        FAILED(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.put()))) ||
        FAILED(persist.get()->Load(file.c_str(), STGM_READ)))
        return false;
    wchar_t text[INFOTIPSIZE + 1] = {};
    // SLGP_RAWPATH returns the stored target without expanding environment strings.
    if (FAILED(link.get()->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) return false;
    fields->target = text;
    text[0] = L'\0';
    if (FAILED(link.get()->GetDescription(text, INFOTIPSIZE))) return false;
    fields->description = text;
    return true;
}

std::wstring DemoTree() {
    // The build's App folder, a Unix path, seen through Wine's drive Z:; the tree is its parent.
    const std::string unixAppFolder = STEPS_DEMO_APP_DIR;
    // Keeps the trailing slash. For example, "/b/demo/App" becomes "/b/demo/" and then
    // "Z:\b\demo\".
    const std::string unixTree = unixAppFolder.substr(0, unixAppFolder.find_last_of('/') + 1);
    std::wstring tree = L"Z:";
    // Each byte is widened unchanged, and slashes become backslashes.
    for (char c : unixTree) tree += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return tree;
}

std::wstring DemoProgram(const wchar_t* name) {
    return DemoTree() + L"App\\" + name;
}

bool CopyProgram(const std::wstring& from, const std::wstring& to) {
    // FALSE lets the copy overwrite an existing file.
    return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

bool CreateFolders(const std::wstring& path) {
    const int result = SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
    // An already existing folder counts as success, so repeated calls for the same chain succeed.
    return result == ERROR_SUCCESS || result == ERROR_ALREADY_EXISTS;
}

std::string Narrow(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // The size includes the terminator, so the string holds one fewer character. A size of 0
    // (failure) or 1 (empty input) gives an empty result without a second conversion.
    std::string narrow(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &narrow[0], size, nullptr, nullptr);
    return narrow;
}

}  // namespace steps_test
