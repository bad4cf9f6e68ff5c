// Decoding a frame header and deciding what happens to the frame's body.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "socket/FrameHeader.h"
#include "socket/MsgRecord.h"

namespace {

// One header as its eight raw bytes, with the type, total length, body handling and body size
// expected from it. The body size is the total length less the eight header bytes.
struct HeaderCase {
    const char* name;
    std::vector<unsigned char> bytes;
    uint16_t type;
    uint16_t totalLength;
    FrameBody body;
    uint32_t bodySize;
};

TEST(FrameHeader, DecodesTypeAndTotalLengthAndClassifiesTheBody) {
    // Bytes 4–5 hold the big-endian type and bytes 6–7 the big-endian total length; the first four
    // bytes play no part. A total of 8 or less means no body and a size of 0, not a wrapped value.
    // A body is read only while it fits a packet: total 40976 leaves 40968 bytes and is read,
    // while 40977 leaves 40969 and is skipped.
    const std::vector<HeaderCase> cases = {
        {"type 7, abc", {0x00, 0x01, 0x00, 0x02, 0x00, 0x07, 0x00, 0x0b}, 7, 11, FrameBody::Read, 3},
        {"ignored words do not matter", {0xff, 0xff, 0x80, 0x00, 0x00, 0x07, 0x00, 0x0b}, 7, 11, FrameBody::Read, 3},
        {"type is unsigned", {0, 0, 0, 0, 0xff, 0xfe, 0x00, 0x09}, 0xfffe, 9, FrameBody::Read, 1},
        {"type 0 still has a body", {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x0c}, 0, 12, FrameBody::Read, 4},
        {"total 8: header only", {0, 0, 0, 0, 0x00, 0x07, 0x00, 0x08}, 7, 8, FrameBody::None, 0},
        {"total 0", {0, 0, 0, 0, 0x00, 0x07, 0x00, 0x00}, 7, 0, FrameBody::None, 0},
        {"total 7", {0, 0, 0, 0, 0x00, 0x07, 0x00, 0x07}, 7, 7, FrameBody::None, 0},
        {"largest body that fits a packet", {0, 0, 0, 0, 0x00, 0x01, 0xa0, 0x10}, 1, 40976, FrameBody::Read, 40968},
        {"one byte too many", {0, 0, 0, 0, 0x00, 0x01, 0xa0, 0x11}, 1, 40977, FrameBody::Skip, 40969},
        {"largest total", {0, 0, 0, 0, 0x00, 0x01, 0xff, 0xff}, 1, 65535, FrameBody::Skip, 65527},
    };
    for (const HeaderCase& c : cases) {
        auto packet = std::make_unique<MsgPacket>();
        // Only the eight header bytes are loaded, and the length is set to match them.
        std::memcpy(packet->buffer, c.bytes.data(), kFrameHeaderSize);
        packet->length = kFrameHeaderSize;
        const FrameHeader header = ReadFrameHeader(*packet);
        EXPECT_EQ(c.type, header.type) << "case " << c.name;
        EXPECT_EQ(c.totalLength, header.totalLength) << "case " << c.name;
        EXPECT_EQ(c.body, ClassifyFrame(header)) << "case " << c.name;
        EXPECT_EQ(c.bodySize, FrameBodySize(header)) << "case " << c.name;
        // Decoding moves the cursor over the whole header, whatever happens to the body.
        EXPECT_EQ(kFrameHeaderSize, packet->cursor) << "case " << c.name;
    }
}

TEST(FrameHeader, RecordTakesTypeAndTheBodysContent) {
    auto body = std::make_unique<MsgPacket>();
    const unsigned char bytes[] = {'a', 0x00, 'c'};
    body->writeBytes(bytes, sizeof bytes);
    auto record = std::make_unique<MsgRecord>();
    // The record keeps 0xfffe as an unsigned type and copies all three body bytes, the embedded
    // zero included, so the content is not cut off as a C string.
    FillRecord(*record, 0xfffe, *body);
    EXPECT_EQ(0xfffeu, record->type);
    EXPECT_EQ(3, record->size);
    EXPECT_EQ(0, std::memcmp(record->data, bytes, sizeof bytes));
}

}  // namespace
