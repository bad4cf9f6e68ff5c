// A package file mapped read-only into memory.
#pragma once

#include <windows.h>

#include <cstdint>

#include "win/Handles.h"

struct FileMapping {
    uint32_t size = 0;
    win::UniqueFile file;
    win::UniqueHandle mapping;
    win::UniqueMappedView view;

    const uint8_t* bytes() const { return static_cast<const uint8_t*>(view.get()); }
    void Release() {
        view.reset();
        mapping.reset();
        file.reset();
        size = 0;
    }
};

// Maps the whole file under the name "_MAP_NAME_". On success only the mapping and the view
// stay open. Fails for empty files, files of 4 GiB or more, and when a mapping of that name
// already exists (it would show another file's bytes).
bool MapPackageFile(const wchar_t* path, FileMapping& mapping);
