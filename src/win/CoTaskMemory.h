// Owner for memory the shell hands out with CoTaskMemAlloc (item id lists and the like).
#pragma once

#include <windows.h>
#include <objbase.h>

#include "win/UniqueResource.h"

namespace win {

template <class T>
struct CoTaskMemoryTraits {
    using Value = T*;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value memory) noexcept { ::CoTaskMemFree(memory); }
};

template <class T>
using UniqueCoTaskMemory = UniqueResource<CoTaskMemoryTraits<T>>;

}  // namespace win
