/*
 * Reads an executable's fixed version information and reports its major and minor file version,
 * setting the last error itself for a bad path or a missing file.
 */
#include "steps/FileVersion.h"

#include <windows.h>

#include <shlwapi.h>

#include <memory>
#include <new>

bool GetFileVersion(const wchar_t* path, uint32_t* major, uint32_t* minor) {
    if (path == nullptr || *path == L'\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!PathFileExistsW(path)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    // A zero size means no version block; the last error is then left as the size query set it.
    if (size == 0) return false;
    std::unique_ptr<BYTE[]> block(new (std::nothrow) BYTE[size]);
    if (!block || !GetFileVersionInfoW(path, 0, size, block.get())) return false;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!VerQueryValueW(block.get(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || fixed == nullptr ||
        fixedSize < sizeof(VS_FIXEDFILEINFO))
        return false;
    *major = HIWORD(fixed->dwFileVersionMS);
    *minor = LOWORD(fixed->dwFileVersionMS);
    return true;
}
