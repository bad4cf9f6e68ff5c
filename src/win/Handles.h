// Owners for the kernel, file, registry and search handles used across the program.
#pragma once

#include <windows.h>

#include "win/UniqueResource.h"

namespace win {

// Handles whose "none" is null: threads, processes, mutexes, events, mappings.
struct KernelHandleTraits {
    using Value = HANDLE;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value h) noexcept { ::CloseHandle(h); }
};

// Handles whose "none" is INVALID_HANDLE_VALUE: CreateFileW, CreateToolhelp32Snapshot.
struct FileHandleTraits {
    using Value = HANDLE;
    static Value invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Value h) noexcept { ::CloseHandle(h); }
};

struct RegKeyTraits {
    using Value = HKEY;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value k) noexcept { ::RegCloseKey(k); }
};

struct FindHandleTraits {
    using Value = HANDLE;
    static Value invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Value h) noexcept { ::FindClose(h); }
};

struct MappedViewTraits {
    using Value = const void*;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value v) noexcept { ::UnmapViewOfFile(v); }
};

using UniqueHandle = UniqueResource<KernelHandleTraits>;
using UniqueFile = UniqueResource<FileHandleTraits>;
using UniqueRegKey = UniqueResource<RegKeyTraits>;
using UniqueFind = UniqueResource<FindHandleTraits>;
using UniqueMappedView = UniqueResource<MappedViewTraits>;

}  // namespace win
