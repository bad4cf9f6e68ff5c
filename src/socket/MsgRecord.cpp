#include "socket/MsgRecord.h"

#include <algorithm>
#include <cstring>

// length is 16-bit, so the min caps it at 40968; for example, a length of 50000 copies 40968
// bytes, which fits the 40970-byte data.
void FillRecord(MsgRecord& record, uint32_t type, const MsgPacket& body) {
    const uint16_t size = std::min<uint16_t>(body.length, MsgPacket::kCapacity);
    record.type = type;
    record.size = size;
    std::memcpy(record.data, body.buffer, size);
}
