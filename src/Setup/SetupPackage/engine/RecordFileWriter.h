// Writes the records of a package walk as files below an output folder, each file in pieces
// as its data arrives. A file whose data does not all arrive, or whose writing fails, is
// removed, so no half file is left looking whole.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "engine/InstallRecord.h"
#include "engine/PackageRecords.h"
#include "win/Handles.h"

class RecordFileWriter : public RecordSink {
public:
    // `outputDir` ends with a separator. With an `installRecord`, a record it refuses
    // (MayWrite) is passed over, its bytes read and dropped, and each name is claimed on its
    // list before the file is created.
    RecordFileWriter(std::wstring outputDir, InstallRecord* installRecord);

    bool Begin(const char* name, size_t nameLength, uint32_t dataLength) override;
    bool Write(const uint8_t* piece, size_t length) override;
    bool End(bool complete) override;

    // Why the last record failed: a system error code, ERROR_SUCCESS when none did.
    DWORD error() const { return error_; }
    uint32_t filesWritten() const { return filesWritten_; }

private:
    bool Fail(DWORD error);

    const std::wstring outputDir_;
    InstallRecord* const installRecord_;
    bool passingOver_ = false;  // the record's bytes are dropped
    std::wstring path_;  // the file being written
    win::UniqueFile file_;
    DWORD error_ = ERROR_SUCCESS;
    uint32_t filesWritten_ = 0;
};
