#include "engine/PackageRecords.h"

#include "engine/PackageFormat.h"
#include "engine/RecordName.h"

RecordWalkResult WalkPackageRecords(const uint8_t* stream, size_t size, const LeadByteRanges& leadBytes,
                                    const RecordVisitor& visit) {
    size_t position = 0;
    while (size - position > kRecordHeaderSize) {
        const uint8_t* header = stream + position;
        const size_t nameLength = ReadLe16(header);
        const size_t dataLength = ReadLe32(header + 4);
        const size_t remaining = size - position - kRecordHeaderSize;
        if (nameLength > remaining || dataLength > remaining - nameLength) return RecordWalkResult::Truncated;

        PackageRecord record{reinterpret_cast<const char*>(header + kRecordHeaderSize), nameLength,
                             header + kRecordHeaderSize + nameLength, dataLength};
        if (!IsSafeStoredRecordName(record.name, record.nameLength, leadBytes)) return RecordWalkResult::BadName;
        if (!visit(record)) return RecordWalkResult::Refused;
        position += kRecordHeaderSize + nameLength + dataLength;
    }
    return RecordWalkResult::Complete;
}
