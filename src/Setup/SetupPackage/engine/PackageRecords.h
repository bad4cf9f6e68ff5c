// Walks a decoded package stream record by record. Plain code: no windows.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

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

// Visits the records in stream order. Trailing bytes too few for a record header (8 or
// fewer) end the walk without a record. Stops at the first truncated or badly named
// record, or the first one the visitor refuses. Names are judged in the code page whose
// lead bytes are given (the system's ANSI code page, which the names are written in).
RecordWalkResult WalkPackageRecords(const uint8_t* stream, size_t size, const LeadByteRanges& leadBytes,
                                    const RecordVisitor& visit);
