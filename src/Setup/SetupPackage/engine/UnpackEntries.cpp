/*
 * Turns a decoded package stream into files below an output folder. The stream overload checks for
 * a first byte and creates the folder when it is missing. It then lets WalkPackageRecords hand
 * each record to a RecordFileWriter, passing the lead-byte ranges of the system's ANSI code page.
 * The walk's result becomes a system error code, reported with the writer's file count. The
 * in-memory overload wraps its bytes in a StreamInMemory and delegates.
 */
#include "engine/UnpackEntries.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/DirectoryPath.h"
#include "engine/RecordFileWriter.h"

namespace {

// The names are 8-bit text in the system's ANSI code page.
LeadByteRanges AnsiLeadBytes() {
    LeadByteRanges ranges;
    CPINFO info = {};
    static_assert(sizeof info.LeadByte == sizeof ranges.bounds, "the system's list fits the ranges");
    if (GetCPInfo(CP_ACP, &info)) std::copy(std::begin(info.LeadByte), std::end(info.LeadByte), ranges.bounds);
    return ranges;
}

DWORD WalkError(RecordWalkResult walk, const RecordFileWriter& writer) {
    switch (walk) {
        case RecordWalkResult::Complete: return ERROR_SUCCESS;
        case RecordWalkResult::BadName: return ERROR_INVALID_NAME;
        case RecordWalkResult::Refused: return writer.error();
        // Truncated falls through to the ERROR_INVALID_DATA below.
        case RecordWalkResult::Truncated: break;
    }
    return ERROR_INVALID_DATA;
}

}  // namespace

UnpackOutcome UnpackEntries(StreamBytes& stream, const wchar_t* outputDir, InstallRecord* record) {
    UnpackOutcome outcome;
    // An empty stream is reported as truncated data before any folder is created.
    if (!outputDir || stream.Reach(1) == 0) {
        outcome.walk = RecordWalkResult::Truncated;
        outcome.error = ERROR_INVALID_DATA;
        return outcome;
    }
    const std::wstring directory = outputDir;
    if (!PathExists(directory)) CreateDirectoryPath(outputDir);
    RecordFileWriter writer(directory, record);
    outcome.walk = WalkPackageRecords(stream, AnsiLeadBytes(), writer, &outcome.failedRecord);
    outcome.error = WalkError(outcome.walk, writer);
    outcome.recordsWritten = writer.filesWritten();
    return outcome;
}

UnpackOutcome UnpackEntries(size_t size, const uint8_t* stream, const wchar_t* outputDir) {
    // A null pointer counts as zero bytes, which the stream overload reports as
    // ERROR_INVALID_DATA.
    StreamInMemory bytes(stream, stream ? size : 0);
    return UnpackEntries(bytes, outputDir);
}
