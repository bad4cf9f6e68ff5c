// Decodes a package file and writes its records below an output folder.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/DecodeProgress.h"
#include "engine/InstallRecord.h"
#include "engine/PackageCheck.h"
#include "engine/PackageFileMapping.h"
#include "engine/PackageFormat.h"
#include "engine/RingWindow.h"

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
    // How far the decoder may run ahead of the writer beyond the dictionary it keeps.
    size_t windowSlack = kRingSlackBytes;
    // What the last decode saw, for the install log.
    uint64_t packageBytes = 0;
    uint32_t recordsWritten = 0;
    PackageCheckResult check;
    // The stored name (ANSI code page) of the record a failed walk stopped at; empty when none.
    std::string failedRecord;
    // Why the last decode failed, as a system error code; ERROR_SUCCESS when it did not.
    DWORD error = ERROR_SUCCESS;
};

// Maps the package at `packagePath`, checks it (see `expectedCheck`; a damaged package fails
// with ERROR_CRC before anything is written), decodes its stream through a ring window of the
// package's dictionary size plus slack, and unpacks every record below `outputDir` (which
// ends with a separator). The decoding runs on a thread of its own, the writing on the
// calling thread, each file in pieces as its bytes are decoded; a failure on either side ends
// the other. True only when the stream decoded without error to its full unpacked size and
// every record was written; otherwise `decoder.error` says why. Records decoded whole before
// a failure stay written; the file being written then is removed.
bool DecodePackage(const wchar_t* packagePath, PackageDecoder& decoder, const wchar_t* outputDir);
