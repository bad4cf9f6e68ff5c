// Reads of the message buffer over content, counts, widths and fields a peer or an
// application chooses: no read may touch a byte outside the buffer, readChar may write
// no more than the buffer holds, and a cursor inside the buffer stays inside it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "socket/MsgPacket.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Bytes a string read can take after its 2-byte count, from the current cursor.
size_t StringBytesLeft(const MsgPacket& packet) {
    const size_t afterCount = size_t{packet.cursor} + 2;
    return afterCount < MsgPacket::kCapacity ? MsgPacket::kCapacity - afterCount : 0;
}

void ReadCharIntoExactArea(MsgPacket& packet) {
    // The area holds exactly what the buffer can supply plus the terminator, so any
    // write beyond that is caught by the address checker.
    const size_t areaSize = StringBytesLeft(packet) + 1;
    std::vector<char> area(areaSize, '#');
    int32_t size = -1;
    packet.readChar(&size, area.data());
    Check(size == -1 || (size >= 0 && static_cast<size_t>(size) < areaSize));
}

void RunOne(FuzzedDataProvider& input, MsgPacket& packet, MsgPacket& target) {
    const bool cursorInside = packet.cursor <= MsgPacket::kCapacity;
    switch (input.ConsumeIntegralInRange<int>(0, 11)) {
        case 0: packet.readUbyte(); break;
        case 1: packet.readBoolean(); break;
        case 2: packet.readShort(); break;
        case 3: packet.readUshort(); break;
        case 4: packet.readInt(); break;
        case 5: packet.readInt64(); break;
        case 6: Check(packet.readString().size() <= MsgPacket::kCapacity); break;
        case 7: ReadCharIntoExactArea(packet); break;
        case 8: packet.readBytes(target, input.ConsumeIntegral<uint32_t>(), input.ConsumeIntegral<uint32_t>()); break;
        case 9: packet.cursor = input.ConsumeIntegral<uint16_t>(); return;
        case 10: packet.length = input.ConsumeIntegral<uint16_t>(); return;
        case 11: target.writeBytes(packet); break;
    }
    if (cursorInside) Check(packet.cursor <= MsgPacket::kCapacity);
    Check(target.cursor <= MsgPacket::kCapacity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    auto packet = std::make_unique<MsgPacket>();
    auto target = std::make_unique<MsgPacket>();
    const std::vector<uint8_t> content = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 512));
    const uint16_t at = input.ConsumeIntegralInRange<uint16_t>(0, MsgPacket::kCapacity - content.size());
    if (!content.empty()) std::memcpy(packet->buffer + at, content.data(), content.size());
    packet->length = static_cast<uint16_t>(at + content.size());
    packet->cursor = input.ConsumeIntegralInRange<uint16_t>(0, packet->length);
    while (input.remaining_bytes() > 0) RunOne(input, *packet, *target);
    return 0;
}
