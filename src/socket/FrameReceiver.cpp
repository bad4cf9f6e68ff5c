#include "socket/FrameReceiver.h"

#include <algorithm>

#include "socket/FrameHeader.h"
#include "socket/MsgPacket.h"
#include "socket/Transfer.h"

namespace {

bool Receive(ConnectionInfo& connection, MsgPacket& packet, uint32_t size) {
    return ReceiveExactly(connection, static_cast<int>(size), reinterpret_cast<char*>(packet.buffer)) ==
           ReceiveOutcome::Complete;
}

// Loads received bytes into a packet for reading.
void Load(MsgPacket& packet, uint32_t size) {
    packet.length = static_cast<uint16_t>(size);
    packet.cursor = 0;
}

bool SkipBody(ConnectionInfo& connection, MsgPacket& scratch, uint32_t size) {
    while (size > 0) {
        const uint32_t chunk = std::min(size, MsgPacket::kCapacity);
        if (!Receive(connection, scratch, chunk)) return false;
        size -= chunk;
    }
    return true;
}

// Reads the rest of the frame and queues its body; false when the connection broke.
bool ReceiveBody(ConnectionInfo& connection, MsgQueue& queue, const FrameHeader& header, MsgPacket& body) {
    const uint32_t size = FrameBodySize(header);
    switch (ClassifyFrame(header)) {
        case FrameBody::None:
            return true;
        case FrameBody::Skip:
            return SkipBody(connection, body, size);
        case FrameBody::Read:
            break;
    }
    if (!Receive(connection, body, size)) return false;
    Load(body, size);
    MsgRecord record;
    FillRecord(record, header.type, body);
    queue.Put(record);
    return true;
}

bool ReceiveOneFrame(ConnectionInfo& connection, MsgQueue& queue) {
    MsgPacket header;
    MsgPacket body;
    switch (ReceiveExactly(connection, kFrameHeaderSize, reinterpret_cast<char*>(header.buffer))) {
        case ReceiveOutcome::Idle:
            return true;
        case ReceiveOutcome::Broken:
            return false;
        case ReceiveOutcome::Complete:
            break;
    }
    Load(header, kFrameHeaderSize);
    return ReceiveBody(connection, queue, ReadFrameHeader(header), body);
}

}  // namespace

void ReceiveFrame(ConnectionInfo& connection, MsgQueue& queue) {
    if (connection.sock.load() != INVALID_SOCKET && ReceiveOneFrame(connection, queue)) return;
    connection.MarkBroken();
    queue.Wake();
}
