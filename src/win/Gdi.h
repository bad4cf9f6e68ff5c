// Owners for GDI objects and child windows.
#pragma once

#include <windows.h>

#include "win/UniqueResource.h"

namespace win {

template <class T>
struct GdiObjectTraits {
    using Value = T;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value object) noexcept { ::DeleteObject(object); }
};

// A window this program created; destroyed only if it still exists (a parent's
// destruction may already have taken it).
struct WindowTraits {
    using Value = HWND;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value window) noexcept {
        if (::IsWindow(window)) ::DestroyWindow(window);
    }
};

using UniqueFont = UniqueResource<GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueResource<GdiObjectTraits<HBRUSH>>;
using UniqueBitmap = UniqueResource<GdiObjectTraits<HBITMAP>>;
using UniqueWindow = UniqueResource<WindowTraits>;

}  // namespace win
