// A received byte stream cut into frames as the receive worker does it: each header is
// decoded from a packet, its body either dropped, skipped or loaded into a packet and
// a record, and the body is read with the buffer's string reads. Nothing may be read or
// written outside a packet or a record.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "socket/FrameHeader.h"
#include "socket/MsgRecord.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Copies up to `size` stream bytes into the packet as received content; false when the
// stream ends first (the frame is incomplete).
bool Receive(const uint8_t*& data, size_t& left, MsgPacket& packet, size_t size) {
    Check(size <= MsgPacket::kCapacity);
    if (left < size) return false;
    std::memcpy(packet.buffer, data, size);
    packet.length = static_cast<uint16_t>(size);
    packet.cursor = 0;
    data += size;
    left -= size;
    return true;
}

void ReadBody(MsgPacket& body) {
    while (body.cursor < body.length) {
        const uint16_t before = body.cursor;
        body.readString();
        Check(body.cursor > before && body.cursor <= MsgPacket::kCapacity);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto header = std::make_unique<MsgPacket>();
    auto body = std::make_unique<MsgPacket>();
    auto record = std::make_unique<MsgRecord>();
    while (Receive(data, size, *header, kFrameHeaderSize)) {
        const FrameHeader frame = ReadFrameHeader(*header);
        const uint32_t bodySize = FrameBodySize(frame);
        switch (ClassifyFrame(frame)) {
            case FrameBody::None:
                Check(bodySize == 0);
                break;
            case FrameBody::Skip:
                Check(bodySize > MsgPacket::kCapacity);
                if (size < bodySize) return 0;
                data += bodySize;
                size -= bodySize;
                break;
            case FrameBody::Read:
                if (!Receive(data, size, *body, bodySize)) return 0;
                FillRecord(*record, frame.type, *body);
                Check(record->size == bodySize && record->type == frame.type);
                Check(std::memcmp(record->data, body->buffer, bodySize) == 0);
                ReadBody(*body);
                break;
        }
    }
    return 0;
}
