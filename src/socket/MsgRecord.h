// The unit both message queues carry: a fixed block with the message type, the number
// of meaningful bytes and the bytes themselves.
#pragma once

#include <cstdint>

#include "socket/MsgPacket.h"

struct MsgRecord {
    static constexpr uint32_t kDataSize = 40970;

    uint32_t type;
    uint16_t size;
    char data[kDataSize];
};

static_assert(sizeof(MsgRecord) == 40976, "a record is a 40976-byte block");

// Fills `record` with the type and the packet's first `length` bytes (at most a record's data).
void FillRecord(MsgRecord& record, uint32_t type, const MsgPacket& body);
