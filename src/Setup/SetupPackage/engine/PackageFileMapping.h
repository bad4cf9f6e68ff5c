// A package file mapped read-only, and read through views of bounded size, so the address
// space and memory it takes do not grow with the package.
#pragma once

#include <windows.h>

#include <cstdint>

#include "engine/CompressedInput.h"
#include "win/Handles.h"

struct FileMapping {
    uint32_t size = 0;
    win::UniqueFile file;
    win::UniqueHandle mapping;
    win::UniqueMappedView view;  // the view mapped last

    const uint8_t* bytes() const { return static_cast<const uint8_t*>(view.get()); }
    void Release() {
        view.reset();
        mapping.reset();
        file.reset();
        size = 0;
    }
};

// Creates the mapping of the whole file under the name "_MAP_NAME_" and maps a view of its
// first bytes (at most kPackageViewBytes). On success only the mapping and the view stay
// open; on failure nothing does, and the system's error code is returned (ERROR_INVALID_DATA
// for empty files and files of 4 GiB or more, ERROR_ALREADY_EXISTS when a mapping of that
// name exists: it would show another file's bytes).
DWORD MapPackageFile(const wchar_t* path, FileMapping& mapping);

// The same for any file, with a mapping of no name.
DWORD MapFileForReading(const wchar_t* path, FileMapping& mapping);

// The most bytes of the package a view shows at once.
constexpr uint32_t kPackageViewBytes = 4 * 1024 * 1024;
// Views start at a multiple of this on every Windows (SYSTEM_INFO's allocation granularity).
constexpr uint32_t kViewAlignment = 64 * 1024;
// The most bytes from any offset that one view is sure to show.
constexpr uint32_t kAnyOffsetViewBytes = kPackageViewBytes - kViewAlignment;

// Maps a view holding the `length` bytes from `offset` on (at most kAnyOffsetViewBytes; up
// to kPackageViewBytes from an offset that is a multiple of them, or that ends within the
// last view), in place of the view mapped before; where they are, or null when they can't
// be mapped.
const uint8_t* ViewBytes(FileMapping& mapping, uint32_t offset, uint32_t length);

// The file's bytes from `start` to its end, one bounded view after another; each view is
// unmapped when the next is asked for.
class MappedFileInput : public CompressedInput {
public:
    MappedFileInput(FileMapping& mapping, uint32_t start) : mapping_(mapping), next_(start) {}
    InputPiece Next() override;
    bool failed() const override { return error_ != ERROR_SUCCESS; }
    DWORD error() const { return error_; }

private:
    FileMapping& mapping_;
    uint32_t next_;
    DWORD error_ = ERROR_SUCCESS;
};
