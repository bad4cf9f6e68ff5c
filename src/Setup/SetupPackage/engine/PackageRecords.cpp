#include "engine/PackageRecords.h"

#include <algorithm>
#include <cstdint>

#include "engine/PackageFormat.h"
#include "engine/RecordName.h"

namespace {

// a + b, or SIZE_MAX when that does not fit: a length read from the stream can be anything.
size_t SaturatingSum(size_t a, size_t b) { return b > SIZE_MAX - a ? SIZE_MAX : a + b; }

// The most data a walk asks for at once: the sink gets what is readable, up to the record's
// end, once at least this much (or the record's rest) is there.
constexpr size_t kWritePieceBytes = 1024 * 1024;

// Copies `length` bytes from `position` on, across the places where the stream's memory
// wraps.
void CopyOut(const StreamBytes& stream, size_t position, size_t length, uint8_t* out) {
    for (size_t end = position + length; position < end;) {
        size_t run = 0;
        const uint8_t* bytes = stream.Run(position, end, &run);
        out = std::copy(bytes, bytes + run, out);
        position += run;
    }
}

// Hands `dataLength` bytes from `position` on to the sink in pieces, releasing each once
// written. False when the stream ends first or the sink fails.
bool HandOverData(StreamBytes& stream, size_t position, size_t dataLength, RecordSink& sink, bool* truncated) {
    const size_t end = position + dataLength;
    const size_t piece = std::min(kWritePieceBytes, stream.reachAhead());
    while (position < end) {
        const size_t readable = std::min(end, stream.Reach(std::min(end, position + piece)));
        if (readable <= position) {
            *truncated = true;
            return false;
        }
        while (position < readable) {
            size_t run = 0;
            const uint8_t* bytes = stream.Run(position, readable, &run);
            if (!sink.Write(bytes, run)) return false;
            position += run;
            stream.Release(position);
        }
    }
    return true;
}

}  // namespace

RecordWalkResult WalkPackageRecords(StreamBytes& stream, const LeadByteRanges& leadBytes, RecordSink& sink,
                                    std::string* stoppedAt) {
    std::string name;
    const auto stopAtName = [&](RecordWalkResult result) {
        if (stoppedAt) *stoppedAt = name;
        return result;
    };
    if (stoppedAt) stoppedAt->clear();
    uint8_t header[kRecordHeaderSize];
    for (size_t position = 0;;) {
        stream.Release(position);
        if (stream.Reach(SaturatingSum(position, kRecordHeaderSize)) - position < kRecordHeaderSize)
            return RecordWalkResult::Complete;
        CopyOut(stream, position, kRecordHeaderSize, header);
        const size_t nameLength = ReadLe16(header);
        const size_t dataLength = ReadLe32(header + 4);
        const size_t nameEnd = SaturatingSum(position + kRecordHeaderSize, nameLength);
        const bool fits = SaturatingSum(nameEnd, dataLength) <= stream.declaredSize();
        if (nameEnd > stream.declaredSize()) return RecordWalkResult::Truncated;
        // A name too long for any record is judged unread when it would not fit the window.
        if (nameLength > kMaxRecordNameLength && kRecordHeaderSize + nameLength > stream.reachAhead())
            return fits ? RecordWalkResult::BadName : RecordWalkResult::Truncated;
        if (stream.Reach(nameEnd) < nameEnd) return RecordWalkResult::Truncated;
        name.resize(nameLength);
        CopyOut(stream, position + kRecordHeaderSize, nameLength, reinterpret_cast<uint8_t*>(&name[0]));
        stream.Release(nameEnd);
        if (!fits) return stopAtName(RecordWalkResult::Truncated);
        if (!IsSafeStoredRecordName(name.data(), nameLength, leadBytes)) return stopAtName(RecordWalkResult::BadName);

        if (!sink.Begin(name.data(), nameLength, static_cast<uint32_t>(dataLength)))
            return stopAtName(RecordWalkResult::Refused);
        bool truncated = false;
        const bool handedOver = HandOverData(stream, nameEnd, dataLength, sink, &truncated);
        if (!sink.End(handedOver) || !handedOver)
            return stopAtName(truncated ? RecordWalkResult::Truncated : RecordWalkResult::Refused);
        position = nameEnd + dataLength;
    }
}
