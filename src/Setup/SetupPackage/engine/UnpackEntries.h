// Writes the records of a decoded package stream as files below an output folder.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/InstallRecord.h"
#include "engine/PackageRecords.h"

struct UnpackOutcome {
    RecordWalkResult walk = RecordWalkResult::Complete;
    // Why the walk ended early, as a system error code: the writer's own when it failed on a
    // file, ERROR_INVALID_NAME for a name that could leave the folder, ERROR_INVALID_DATA for
    // a stream that is empty or ends inside a record. ERROR_SUCCESS after a complete walk.
    DWORD error = ERROR_SUCCESS;
    uint32_t recordsWritten = 0;
    // The stored name (ANSI code page) of the record the walk stopped at; empty when none.
    std::string failedRecord;

    bool complete() const { return error == ERROR_SUCCESS; }
};

// `outputDir` ends with a separator; it is created with its parents when missing, once the
// stream has a byte. Ends at an empty stream, a truncated record, a name that could leave the
// folder or does not fit a classic path, and the first file that can't be written
// completely; files written before that stay, the file that failed does not. With a
// `record`, a record it refuses (MayWrite) is passed over and each name is claimed on its
// list before the file is created.
UnpackOutcome UnpackEntries(StreamBytes& stream, const wchar_t* outputDir, InstallRecord* record = nullptr);

// The same for a stream whose `size` bytes are all in memory.
UnpackOutcome UnpackEntries(size_t size, const uint8_t* stream, const wchar_t* outputDir);
