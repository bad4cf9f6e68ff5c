// Decodes a package file and writes its records below an output folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/DecodeProgress.h"
#include "engine/InstallRecord.h"
#include "engine/PackageCheck.h"
#include "engine/PackageFileMapping.h"
#include "engine/PackageFormat.h"

struct PackageDecoder {
    uint32_t propertyCount = kLzmaPropertyCount;
    uint8_t properties[kLzmaPropertyCount] = {};
    FileMapping mapping;
    // Where to keep the decoded-so-far position for others to follow; none when null.
    DecodeProgress* progress = nullptr;
    // The check value the package file must match (the installer's record of the package
    // it carries); without one, the package's own trailer when it has one.
    std::optional<CheckRecord> expectedCheck;
    // The install's list of written files, which also decides whether a record is written;
    // every record is written and none listed when null.
    InstallRecord* record = nullptr;
    // What the last decode saw, for the install log.
    uint64_t packageBytes = 0;
    uint32_t recordsWritten = 0;
    PackageCheckResult check;
    // The stored name (ANSI code page) of the record a failed walk stopped at; empty when none.
    std::string failedRecord;
};

// Maps the package at `packagePath`, checks it (see `expectedCheck`; a damaged package fails
// with ERROR_CRC before anything is written), decodes its stream into one buffer and unpacks
// every record below `outputDir` (which ends with a separator). The decoding runs on a thread of
// its own, the writing on the calling thread, each record as soon as it is decoded; a failure
// on either side ends the other. True only when the stream decoded without error to its full
// unpacked size and every record was written. Records decoded before a failure stay written.
bool DecodePackage(const wchar_t* packagePath, PackageDecoder& decoder, const wchar_t* outputDir);
