// Walks a decoded package stream record by record, handing each record's data on in pieces
// as it becomes readable, so a record may be larger than the memory the stream passes
// through. Plain code: no windows.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/LeadBytes.h"

// The decoded stream as the walk reads it, by position from the stream's start.
class StreamBytes {
public:
    virtual ~StreamBytes() = default;
    // The stream's size as its header declares it.
    virtual size_t declaredSize() const = 0;
    // How many bytes from the stream's start can be read: at least `wanted`, waiting for them
    // if they are still to come, or fewer when the stream ends before that. `wanted` is at
    // most `reachAhead()` past the last released position.
    virtual size_t Reach(size_t wanted) = 0;
    // The readable bytes from `position` up to `end` that lie one after the other in memory
    // (at least one when `end` > `position`).
    virtual const uint8_t* Run(size_t position, size_t end, size_t* length) const = 0;
    // The bytes before `position` are no longer needed.
    virtual void Release(size_t position) = 0;
    // How far past the released position the walk may ask to read.
    virtual size_t reachAhead() const = 0;
};

// Where a walk hands its records. A record is begun once its header and name are read, its
// data follows in order in one or more pieces, and it is ended once: complete when all its
// data was handed over, incomplete when the walk ends inside it.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    // `name` is not terminated; 8-bit text in the system's ANSI code page, already judged
    // safe. False refuses the record and ends the walk.
    virtual bool Begin(const char* name, size_t nameLength, uint32_t dataLength) = 0;
    // False ends the walk; the record is then ended incomplete.
    virtual bool Write(const uint8_t* piece, size_t length) = 0;
    // False when the record could not be finished.
    virtual bool End(bool complete) = 0;
};

enum class RecordWalkResult {
    Complete,   // every record was handed over whole
    Truncated,  // a record reaches past the end of the stream
    BadName,    // a record's name could leave the output folder
    Refused,    // the sink failed on a record
};

// Hands the records in stream order to `sink`. Trailing bytes too few for a record header
// (fewer than 8) end the walk without a record; 8 or more are read as a record, so a stream
// whose walk ends anywhere else fails. Stops at the first truncated or badly named
// record, or the first one the sink refuses. A record whose data reaches past the declared
// size is truncated before it is begun. Names are judged in the code page whose lead bytes
// are given (the system's ANSI code page, which the names are written in). Releases each
// record's bytes once the sink has them. `stoppedAt`, when given, receives the stored name of
// the record the walk stopped at (badly named, refused, or truncated after its name), and is
// left empty otherwise.
RecordWalkResult WalkPackageRecords(StreamBytes& stream, const LeadByteRanges& leadBytes, RecordSink& sink,
                                    std::string* stoppedAt = nullptr);

// A stream whose `size` bytes are all in memory.
class StreamInMemory : public StreamBytes {
public:
    StreamInMemory(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    size_t declaredSize() const override { return size_; }
    size_t Reach(size_t) override { return size_; }
    const uint8_t* Run(size_t position, size_t end, size_t* length) const override {
        *length = end - position;
        return bytes_ + position;
    }
    void Release(size_t) override {}
    size_t reachAhead() const override { return SIZE_MAX; }

private:
    const uint8_t* bytes_;
    size_t size_;
};
