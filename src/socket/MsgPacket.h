// A message buffer: a fixed 40968-byte area with one position (`cursor`) at which typed
// writes append and from which typed reads consume. Integers travel big-endian; strings
// as a 16-bit big-endian byte count followed by the bytes, with no terminator.
//
// Writes refuse, silently and with no change, a value that would not fit the area.
// Reads yield zero when `cursor` is not below `length`; otherwise they take their full
// width, even past `length`, but never a byte from beyond `buffer`: what the area does
// not hold reads as zero and a string is cut where the area ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "socket/SocketExport.h"

class VYR_SOCKET_API MsgPacket {
public:
    static constexpr uint32_t kCapacity = 40968;

    MsgPacket();
    // Copies `length`, `cursor` and the content; the copy has no scratch string.
    MsgPacket(const MsgPacket& other);
    // Copies `length`, `cursor` and the content; the target keeps its own scratch string.
    MsgPacket& operator=(const MsgPacket& other);
    virtual ~MsgPacket();

    void writeByte(uint8_t value);
    void writeBoolean(bool value);
    void writeShort(int16_t value);
    void writeInt(int32_t value);
    void writeUint(uint32_t value);
    void writeInt64(int64_t value);
    // Raw bytes; refused when `cursor` + `size` reaches 40968.
    void writeBytes(const unsigned char* data, uint32_t size);
    // The first `length` bytes of the other packet; refused when `cursor` + its length reaches 40968.
    void writeBytes(const MsgPacket& other);
    void writeString(const char* text);
    void writeString(const char* data, uint16_t size);
    void writeString(const std::string& text);

    uint8_t readUbyte();
    uint8_t readByte();
    bool readBoolean();
    int16_t readShort();
    uint16_t readUshort();
    int32_t readInt();
    uint32_t readUint();
    // Two 32-bit halves, high first, each read only while `cursor` is below `length`.
    int64_t readInt64();
    // Keeps a zero-terminated copy of the string's bytes in `stringScratch`; returns the
    // bytes up to the first zero among them.
    std::string readString();
    // Stores the number of string bytes taken in `*size` and copies them to `data`
    // followed by a zero byte; `data` must hold that many bytes plus one, at most 40967.
    void readChar(int32_t* size, char* data);
    // Copies `size` bytes at `cursor` to position `offset` of the target's buffer, as far
    // as both areas reach; the target's `length` and `cursor` stay as they are.
    void readBytes(MsgPacket& target, uint32_t offset, uint32_t size);

    uint16_t length;
    uint16_t cursor;
    unsigned char buffer[kCapacity];
    char* stringScratch;
};
