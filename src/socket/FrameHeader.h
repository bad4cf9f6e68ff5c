// The 8-byte header of an incoming frame: two ignored words, the message type and the
// total length of the frame (header included), all big-endian 16-bit.
#pragma once

#include <cstdint>

#include "socket/MsgPacket.h"

constexpr uint16_t kFrameHeaderSize = 8;
// The largest frame whose body fits a message packet.
constexpr uint32_t kMaxFrameSize = kFrameHeaderSize + MsgPacket::kCapacity;

struct FrameHeader {
    uint16_t type;
    uint16_t totalLength;
};

// What the receiver does with the frame after its header.
enum class FrameBody {
    None,   // total length 8 or less: the header was the whole frame, dropped
    Read,   // the body fits a packet: read it and queue it
    Skip,   // the body would not fit a packet: read it past and drop it
};

// Decodes a header whose 8 bytes were loaded into `header` (length 8, cursor 0).
FrameHeader ReadFrameHeader(MsgPacket& header);
FrameBody ClassifyFrame(const FrameHeader& header);
// Bytes after the header; 0 when the frame has none.
uint32_t FrameBodySize(const FrameHeader& header);
