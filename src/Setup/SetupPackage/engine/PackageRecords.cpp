#include "engine/PackageRecords.h"

#include <cstdint>

#include "engine/PackageFormat.h"
#include "engine/RecordName.h"

namespace {

// a + b, or SIZE_MAX when that does not fit: a length read from the stream can be anything.
size_t SaturatingSum(size_t a, size_t b) { return b > SIZE_MAX - a ? SIZE_MAX : a + b; }

// The readable size once `wanted` bytes are asked for; asks only when `size` falls short.
size_t Extend(const StreamReach& reach, size_t size, size_t wanted) { return wanted <= size ? size : reach(wanted); }

}  // namespace

RecordWalkResult WalkPackageRecords(const uint8_t* stream, const StreamReach& reach, const LeadByteRanges& leadBytes,
                                    const RecordVisitor& visit, std::string* stoppedAt) {
    if (stoppedAt) stoppedAt->clear();
    const auto stopAt = [stoppedAt](RecordWalkResult result, const char* name, size_t nameLength) {
        if (stoppedAt) stoppedAt->assign(name, nameLength);
        return result;
    };
    size_t position = 0;
    size_t size = 0;
    for (;;) {
        size = Extend(reach, size, SaturatingSum(position, kRecordHeaderSize));
        if (size - position < kRecordHeaderSize) return RecordWalkResult::Complete;
        const uint8_t* header = stream + position;
        const size_t nameLength = ReadLe16(header);
        const size_t dataLength = ReadLe32(header + 4);
        size = Extend(reach, size, SaturatingSum(SaturatingSum(position + kRecordHeaderSize, nameLength), dataLength));
        const size_t remaining = size - position - kRecordHeaderSize;
        const char* name = reinterpret_cast<const char*>(header + kRecordHeaderSize);
        if (nameLength > remaining) return RecordWalkResult::Truncated;
        if (dataLength > remaining - nameLength) return stopAt(RecordWalkResult::Truncated, name, nameLength);

        PackageRecord record{name, nameLength, header + kRecordHeaderSize + nameLength, dataLength};
        if (!IsSafeStoredRecordName(record.name, record.nameLength, leadBytes))
            return stopAt(RecordWalkResult::BadName, name, nameLength);
        if (!visit(record)) return stopAt(RecordWalkResult::Refused, name, nameLength);
        position += kRecordHeaderSize + nameLength + dataLength;
    }
}

RecordWalkResult WalkPackageRecords(const uint8_t* stream, size_t size, const LeadByteRanges& leadBytes,
                                    const RecordVisitor& visit, std::string* stoppedAt) {
    return WalkPackageRecords(stream, [size](size_t) { return size; }, leadBytes, visit, stoppedAt);
}
