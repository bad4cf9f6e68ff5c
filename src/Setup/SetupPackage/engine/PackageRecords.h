// Walks a decoded package stream record by record. Plain code: no windows.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/LeadBytes.h"

struct PackageRecord {
    const char* name;  // not terminated; 8-bit text in the system's ANSI code page
    size_t nameLength;
    const uint8_t* data;
    size_t dataLength;
};

enum class RecordWalkResult {
    Complete,   // every record was visited
    Truncated,  // a record reaches past the end of the stream
    BadName,    // a record's name could leave the output folder
    Refused,    // the visitor failed on a record
};

using RecordVisitor = std::function<bool(const PackageRecord&)>;

// How many bytes of the stream can be read: at least `wanted`, waiting for them if they are
// still to come, or fewer when the stream ends before that (then its final size).
using StreamReach = std::function<size_t(size_t wanted)>;

// Visits the records in stream order, each once all of its bytes can be read. Trailing bytes
// too few for a record header (fewer than 8) end the walk without a record; 8 or more are read
// as a record, so a stream whose walk ends anywhere else fails. Stops at the first
// truncated or badly named record, or the first one the visitor refuses. Names are judged in
// the code page whose lead bytes are given (the system's ANSI code page, which the names are
// written in). `stoppedAt`, when given, receives the stored name of the record the walk
// stopped at (badly named, refused, or truncated after its name), and is left empty otherwise.
RecordWalkResult WalkPackageRecords(const uint8_t* stream, const StreamReach& reach, const LeadByteRanges& leadBytes,
                                    const RecordVisitor& visit, std::string* stoppedAt = nullptr);

// The same walk over a stream whose `size` bytes are all there.
RecordWalkResult WalkPackageRecords(const uint8_t* stream, size_t size, const LeadByteRanges& leadBytes,
                                    const RecordVisitor& visit, std::string* stoppedAt = nullptr);
