/*
 * Runs one receive cycle. The 8-byte header is read into a packet and decoded, then the body is
 * read or skipped according to ClassifyFrame, and a complete body is copied into a record and put
 * on the queue. Transfer outcomes drive the connection state: an end of stream ends only
 * receiving, while a break marks the whole connection broken, and both wake the queue. Silence at
 * a frame boundary is harmless, but silence inside a frame counts as broken.
 */
#include "socket/FrameReceiver.h"

#include <algorithm>

#include "socket/FrameHeader.h"
#include "socket/MsgPacket.h"
#include "socket/Transfer.h"

namespace {

ReceiveOutcome Receive(ConnectionInfo& connection, MsgPacket& packet, uint32_t size) {
    // size comes from the Read case or from SkipBody's chunks, so it is at most 40968, which fits
    // both the int and the buffer.
    return ReceiveExactly(connection, static_cast<int>(size), reinterpret_cast<char*>(packet.buffer));
}

// Loads received bytes into a packet for reading.
void Load(MsgPacket& packet, uint32_t size) {
    // The cast cannot lose bits because size is at most 40968. Resetting the cursor makes reads
    // stop at the received bytes.
    packet.length = static_cast<uint16_t>(size);
    packet.cursor = 0;
}

// Inside a frame, a connection that stays quiet is broken like any other stall: the rest
// of the stream could no longer be cut into frames.
ReceiveOutcome WithinFrame(ReceiveOutcome outcome) {
    return outcome == ReceiveOutcome::Idle ? ReceiveOutcome::Broken : outcome;
}

ReceiveOutcome SkipBody(ConnectionInfo& connection, MsgPacket& scratch, uint32_t size) {
    while (size > 0) {
        // For example, a 50000-byte body is read as 40968 bytes, then 9032, both into the same
        // scratch buffer, and then discarded.
        const uint32_t chunk = std::min(size, MsgPacket::kCapacity);
        const ReceiveOutcome outcome = Receive(connection, scratch, chunk);
        if (outcome != ReceiveOutcome::Complete) return WithinFrame(outcome);
        size -= chunk;
    }
    return ReceiveOutcome::Complete;
}

// Reads the rest of the frame and queues its body.
ReceiveOutcome ReceiveBody(ConnectionInfo& connection, MsgQueue& queue, const FrameHeader& header, MsgPacket& body) {
    const uint32_t size = FrameBodySize(header);
    switch (ClassifyFrame(header)) {
        case FrameBody::None:
            return ReceiveOutcome::Complete;
        case FrameBody::Skip:
            return SkipBody(connection, body, size);
        case FrameBody::Read:
            break;
    }
    const ReceiveOutcome outcome = Receive(connection, body, size);
    if (outcome != ReceiveOutcome::Complete) return WithinFrame(outcome);
    Load(body, size);
    MsgRecord record;
    FillRecord(record, header.type, body);
    // A full queue or a failed copy drops the record without notice. The frame still counts as
    // complete, so the stream stays in step.
    queue.Put(record);
    return ReceiveOutcome::Complete;
}

ReceiveOutcome ReceiveOneFrame(ConnectionInfo& connection, MsgQueue& queue) {
    MsgPacket header;
    MsgPacket body;
    const ReceiveOutcome outcome =
        ReceiveExactly(connection, kFrameHeaderSize, reinterpret_cast<char*>(header.buffer));
    if (outcome != ReceiveOutcome::Complete) return outcome;
    Load(header, kFrameHeaderSize);
    return ReceiveBody(connection, queue, ReadFrameHeader(header), body);
}

}  // namespace

void ReceiveFrame(ConnectionInfo& connection, MsgQueue& queue) {
    // Once receiving has ended or the socket is gone, nothing is read and the queue is only woken
    // again.
    if (connection.CanReceive()) {
        switch (ReceiveOneFrame(connection, queue)) {
            case ReceiveOutcome::Complete:
            case ReceiveOutcome::Idle:
                // Neither case wakes the queue; after Idle the next cycle simply tries again.
                return;
            case ReceiveOutcome::Ended:
                connection.EndReceiving();
                break;
            case ReceiveOutcome::Broken:
                connection.MarkBroken();
                break;
        }
    }
    // Reached after Ended, Broken or a connection that can no longer receive, so takes waiting on
    // an empty queue return instead of blocking for good.
    queue.Wake();
}
