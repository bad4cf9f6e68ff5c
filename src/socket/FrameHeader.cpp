/*
 * Decodes an incoming frame's 8-byte header and decides from its total length whether a body
 * follows, fits a packet or must be skipped.
 */
#include "socket/FrameHeader.h"

FrameHeader ReadFrameHeader(MsgPacket& header) {
    header.readShort();
    header.readShort();
    FrameHeader result;
    result.type = header.readUshort();
    result.totalLength = header.readUshort();
    return result;
}

FrameBody ClassifyFrame(const FrameHeader& header) {
    // For example, a total length of 8 gives None, 40976 (8 + 40968) gives Read and 40977 gives
    // Skip.
    if (header.totalLength <= kFrameHeaderSize) return FrameBody::None;
    return header.totalLength <= kMaxFrameSize ? FrameBody::Read : FrameBody::Skip;
}

uint32_t FrameBodySize(const FrameHeader& header) {
    return header.totalLength > kFrameHeaderSize ? header.totalLength - kFrameHeaderSize : 0u;
}
