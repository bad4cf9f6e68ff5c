#include "engine/ImageFileOffset.h"

#include <windows.h>

#include <cstring>

namespace {

// A copy of the header structure at `offset`, when it lies within the header bytes.
template <typename Header>
bool ReadHeader(const uint8_t* image, size_t headerBytes, size_t offset, Header* header) {
    if (offset > headerBytes || sizeof(Header) > headerBytes - offset) return false;
    std::memcpy(header, image + offset, sizeof(Header));
    return true;
}

}  // namespace

bool FileOffsetOfImageBytes(const uint8_t* image, size_t headerBytes, uint32_t rva, uint32_t size,
                            uint32_t* fileOffset) {
    IMAGE_DOS_HEADER dos;
    if (!ReadHeader(image, headerBytes, 0, &dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0) return false;
    const size_t ntAt = static_cast<size_t>(dos.e_lfanew);
    DWORD signature = 0;
    IMAGE_FILE_HEADER file;
    if (!ReadHeader(image, headerBytes, ntAt, &signature) || signature != IMAGE_NT_SIGNATURE ||
        !ReadHeader(image, headerBytes, ntAt + sizeof signature, &file))
        return false;
    const size_t sectionsAt = ntAt + sizeof signature + sizeof file + file.SizeOfOptionalHeader;
    for (size_t i = 0; i < file.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER section;
        if (!ReadHeader(image, headerBytes, sectionsAt + i * sizeof section, &section)) return false;
        // Only the section's data on disk counts: memory past SizeOfRawData is zeros the
        // loader adds, which the file does not hold.
        if (rva < section.VirtualAddress) continue;
        const uint32_t within = rva - section.VirtualAddress;
        if (within > section.SizeOfRawData || size > section.SizeOfRawData - within) continue;
        if (section.PointerToRawData > UINT32_MAX - within) return false;
        *fileOffset = section.PointerToRawData + within;
        return true;
    }
    return false;
}
