#include "socket/MsgPacket.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "socket/BigEndian.h"

namespace {

using socket_bytes::LoadBig16;
using socket_bytes::LoadBig32;
using socket_bytes::StoreBig16;
using socket_bytes::StoreBig32;

constexpr size_t kCountSize = 2;

// Bytes from the cursor to the end of the buffer; none once the cursor is at or past it.
// Sizes are compared with this room rather than added to the cursor, so no sum can wrap
// where size_t is 32 bits wide.
size_t Room(const MsgPacket& packet) {
    return packet.cursor < MsgPacket::kCapacity ? MsgPacket::kCapacity - packet.cursor : 0;
}

bool Fits(const MsgPacket& packet, size_t size) { return size <= Room(packet); }

// Block writes keep the last byte free: refused when the cursor plus the size reaches the capacity.
bool BlockFits(const MsgPacket& packet, uint32_t size) { return size < Room(packet); }

// Stores bytes at the cursor and grows both the cursor and the length; the caller has
// checked that they fit.
void Append(MsgPacket& packet, const void* bytes, size_t size) {
    std::memmove(packet.buffer + packet.cursor, bytes, size);
    packet.cursor = static_cast<uint16_t>(packet.cursor + size);
    packet.length = static_cast<uint16_t>(packet.length + size);
}

void AppendChecked(MsgPacket& packet, const void* bytes, size_t size) {
    if (Fits(packet, size)) Append(packet, bytes, size);
}

// A 16-bit count and the bytes it counts, as one write that fits or is refused whole.
void AppendCounted(MsgPacket& packet, const void* bytes, size_t size) {
    if (!Fits(packet, kCountSize) || size > Room(packet) - kCountSize) return;
    unsigned char count[kCountSize];
    StoreBig16(count, static_cast<uint16_t>(size));
    Append(packet, count, kCountSize);
    Append(packet, bytes, size);
}

bool HasContent(const MsgPacket& packet) { return packet.cursor < packet.length; }

// The part of a `width`-byte field at the cursor that lies inside the buffer; the cursor
// moves past that part. Returns its size and where it starts.
size_t TakeSpan(MsgPacket& packet, size_t width, const unsigned char** start) {
    const size_t inside = std::min(width, Room(packet));
    *start = packet.buffer + std::min<size_t>(packet.cursor, MsgPacket::kCapacity);
    packet.cursor = static_cast<uint16_t>(packet.cursor + inside);
    return inside;
}

// A fixed-width field; bytes beyond the buffer read as zero.
void TakeValue(MsgPacket& packet, unsigned char* out, size_t width) {
    const unsigned char* start = nullptr;
    const size_t inside = TakeSpan(packet, width, &start);
    std::memcpy(out, start, inside);
    std::memset(out + inside, 0, width - inside);
}

uint16_t TakeBig16(MsgPacket& packet) {
    unsigned char bytes[2];
    TakeValue(packet, bytes, sizeof bytes);
    return LoadBig16(bytes);
}

uint32_t TakeBig32(MsgPacket& packet) {
    unsigned char bytes[4];
    TakeValue(packet, bytes, sizeof bytes);
    return LoadBig32(bytes);
}

// A counted string: its count, then as many of the counted bytes as the buffer holds.
size_t TakeCounted(MsgPacket& packet, const unsigned char** start) {
    const uint16_t count = TakeBig16(packet);
    return TakeSpan(packet, count, start);
}

}  // namespace

MsgPacket::MsgPacket() : length(0), cursor(0), buffer{}, stringScratch(nullptr) {}

MsgPacket::MsgPacket(const MsgPacket& other)
    : length(other.length), cursor(other.cursor), stringScratch(nullptr) {
    std::memcpy(buffer, other.buffer, kCapacity);
}

MsgPacket& MsgPacket::operator=(const MsgPacket& other) {
    length = other.length;
    cursor = other.cursor;
    std::memmove(buffer, other.buffer, kCapacity);
    return *this;
}

MsgPacket::~MsgPacket() { delete[] stringScratch; }

void MsgPacket::writeByte(uint8_t value) { AppendChecked(*this, &value, 1); }

void MsgPacket::writeBoolean(bool value) { writeByte(value ? 1 : 0); }

void MsgPacket::writeShort(int16_t value) {
    unsigned char bytes[2];
    StoreBig16(bytes, static_cast<uint16_t>(value));
    AppendChecked(*this, bytes, sizeof bytes);
}

void MsgPacket::writeInt(int32_t value) {
    unsigned char bytes[4];
    StoreBig32(bytes, static_cast<uint32_t>(value));
    AppendChecked(*this, bytes, sizeof bytes);
}

void MsgPacket::writeUint(uint32_t value) { writeInt(static_cast<int32_t>(value)); }

void MsgPacket::writeInt64(int64_t value) {
    const uint64_t bits = static_cast<uint64_t>(value);
    unsigned char bytes[8];
    StoreBig32(bytes, static_cast<uint32_t>(bits >> 32));
    StoreBig32(bytes + 4, static_cast<uint32_t>(bits));
    AppendChecked(*this, bytes, sizeof bytes);
}

void MsgPacket::writeBytes(const unsigned char* data, uint32_t size) {
    if (data == nullptr || !BlockFits(*this, size)) return;
    Append(*this, data, size);
}

void MsgPacket::writeBytes(const MsgPacket& other) {
    if (!BlockFits(*this, other.length)) return;
    Append(*this, other.buffer, other.length);
}

void MsgPacket::writeString(const char* text) {
    if (text == nullptr) text = "";
    AppendCounted(*this, text, std::strlen(text));
}

void MsgPacket::writeString(const char* data, uint16_t size) {
    if (data == nullptr && size != 0) return;
    AppendCounted(*this, data == nullptr ? "" : data, size);
}

void MsgPacket::writeString(const std::string& text) { AppendCounted(*this, text.data(), text.size()); }

uint8_t MsgPacket::readUbyte() {
    if (!HasContent(*this)) return 0;
    unsigned char byte;
    TakeValue(*this, &byte, 1);
    return byte;
}

uint8_t MsgPacket::readByte() { return readUbyte(); }

bool MsgPacket::readBoolean() { return readUbyte() != 0; }

int16_t MsgPacket::readShort() { return static_cast<int16_t>(readUshort()); }

uint16_t MsgPacket::readUshort() { return HasContent(*this) ? TakeBig16(*this) : 0; }

int32_t MsgPacket::readInt() { return HasContent(*this) ? static_cast<int32_t>(TakeBig32(*this)) : 0; }

uint32_t MsgPacket::readUint() { return static_cast<uint32_t>(readInt()); }

int64_t MsgPacket::readInt64() {
    const uint64_t high = static_cast<uint32_t>(readInt());
    const uint64_t low = static_cast<uint32_t>(readInt());
    return static_cast<int64_t>((high << 32) | low);
}

std::string MsgPacket::readString() {
    if (!HasContent(*this)) return {};
    const unsigned char* start = nullptr;
    const size_t size = TakeCounted(*this, &start);
    char* scratch = new (std::nothrow) char[size + 1];
    if (scratch != nullptr) {
        std::memcpy(scratch, start, size);
        scratch[size] = '\0';
    }
    delete[] stringScratch;
    stringScratch = scratch;
    const auto* text = reinterpret_cast<const char*>(start);
    return std::string(text, std::find(text, text + size, '\0'));
}

void MsgPacket::readChar(int32_t* size, char* data) {
    if (size == nullptr || data == nullptr || !HasContent(*this)) return;
    const unsigned char* start = nullptr;
    const size_t taken = TakeCounted(*this, &start);
    *size = static_cast<int32_t>(taken);
    std::memcpy(data, start, taken);
    data[taken] = '\0';
}

void MsgPacket::readBytes(MsgPacket& target, uint32_t offset, uint32_t size) {
    if (!HasContent(*this)) return;
    const unsigned char* start = nullptr;
    const size_t taken = TakeSpan(*this, size, &start);
    const size_t room = offset < kCapacity ? kCapacity - offset : 0;
    std::memmove(target.buffer + std::min<size_t>(offset, kCapacity), start, std::min(taken, room));
}
