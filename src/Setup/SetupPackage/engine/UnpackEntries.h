// Writes the records of a decoded package stream as files below an output folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/DecodedStream.h"
#include "engine/InstallRecord.h"

// `outputDir` ends with a separator; it is created with its parents when missing. False for
// an empty stream, a truncated record, a name that could leave the folder or does not fit a
// classic path, and the first file that can't be written completely; files written before
// that stay. `recordsWritten`, when given, receives how many files were written, and
// `failedRecord` the stored name of the record the walk stopped at (empty when none).
bool UnpackEntries(size_t size, const uint8_t* stream, const wchar_t* outputDir, uint32_t* recordsWritten = nullptr,
                   std::string* failedRecord = nullptr);

// The same for a stream that is still being decoded into `buffer`: each record is written as
// soon as its bytes are, and the walk ends where the decoded bytes end. Stops the decoder
// when the walk ends. False, with nothing written, when no byte is decoded at all. With a
// `record`, a record it refuses (MayWrite) is passed over and each name is claimed on its
// list before the file is created.
bool UnpackEntries(DecodedStream& decoded, const uint8_t* buffer, const wchar_t* outputDir,
                   uint32_t* recordsWritten = nullptr, std::string* failedRecord = nullptr,
                   InstallRecord* record = nullptr);
