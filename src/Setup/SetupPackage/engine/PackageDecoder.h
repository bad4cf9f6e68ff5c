// Decodes a package file and writes its records below an output folder.
#pragma once

#include <cstdint>

#include "engine/PackageFileMapping.h"
#include "engine/PackageFormat.h"

struct PackageDecoder {
    uint32_t propertyCount = kLzmaPropertyCount;
    uint8_t properties[kLzmaPropertyCount] = {};
    FileMapping mapping;
    // What the last decode saw, for the install log.
    uint64_t packageBytes = 0;
    uint32_t recordsWritten = 0;
};

// Maps the package at `packagePath`, decodes its stream into one buffer and unpacks every
// record below `outputDir` (which ends with a separator). True only when the stream decoded
// without error to its full unpacked size and every record was written. Records decoded
// before a failure stay written.
bool DecodePackage(const wchar_t* packagePath, PackageDecoder& decoder, const wchar_t* outputDir);
