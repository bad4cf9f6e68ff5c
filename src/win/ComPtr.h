// Owner of one COM interface pointer: Release is called once, by the owner.
#pragma once

#include <objbase.h>

#include "win/UniqueResource.h"

namespace win {

template <class Interface>
struct ComTraits {
    using Value = Interface*;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value p) noexcept { p->Release(); }
};

template <class Interface>
using ComPtr = UniqueResource<ComTraits<Interface>>;

// Owner of memory from the COM task allocator (item lists, shell strings).
template <class T>
struct CoTaskMemTraits {
    using Value = T*;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value p) noexcept { ::CoTaskMemFree(p); }
};

template <class T>
using UniqueCoTaskMem = UniqueResource<CoTaskMemTraits<T>>;

}  // namespace win
