// The message buffer, byte for byte: every write and read, the capacity edges, the one
// shared cursor, copies and the scratch string. Plain code: this file also builds
// natively with address and leak checking.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "socket/MsgPacket.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Copies the first size bytes of the buffer whatever the length is, so tests can see bytes past
// the content as well.
Bytes Content(const MsgPacket& packet, size_t size) { return Bytes(packet.buffer, packet.buffer + size); }

// A packet on the heap (the 40 KB buffer stays off the test's stack), loaded with
// `bytes` as its content and ready to read.
std::unique_ptr<MsgPacket> Loaded(const Bytes& bytes) {
    auto packet = std::make_unique<MsgPacket>();
    std::memcpy(packet->buffer, bytes.data(), bytes.size());
    // The length is narrowed to 16 bits, and bytes must not exceed the buffer for the memcpy.
    packet->length = static_cast<uint16_t>(bytes.size());
    packet->cursor = 0;
    return packet;
}

// One write applied to a fresh packet, with the exact bytes it must put at the start of the
// buffer.
struct WriteCase {
    const char* name;
    std::function<void(MsgPacket&)> write;
    Bytes expected;
};

TEST(MsgPacketWrite, AppendsBigEndianBytesAndGrowsLengthAndCursor) {
    // The explicit size keeps the embedded zero; built from the literal alone, the string would
    // end after 'a'.
    const std::string withZero("a\0b", 3);
    const unsigned char raw[] = {0xde, 0xad, 0x00, 0xef};
    // Multi-byte values come out most significant byte first. A string is a two-byte count
    // followed by its bytes, with no terminator: "abc" gives 00 03 61 62 63.
    const std::vector<WriteCase> cases = {
        {"writeByte 0xab", [](MsgPacket& p) { p.writeByte(0xab); }, {0xab}},
        {"writeBoolean true", [](MsgPacket& p) { p.writeBoolean(true); }, {0x01}},
        {"writeBoolean false", [](MsgPacket& p) { p.writeBoolean(false); }, {0x00}},
        {"writeShort 1", [](MsgPacket& p) { p.writeShort(1); }, {0x00, 0x01}},
        {"writeShort -2", [](MsgPacket& p) { p.writeShort(-2); }, {0xff, 0xfe}},
        {"writeInt 0x01020304", [](MsgPacket& p) { p.writeInt(0x01020304); }, {0x01, 0x02, 0x03, 0x04}},
        {"writeInt -1", [](MsgPacket& p) { p.writeInt(-1); }, {0xff, 0xff, 0xff, 0xff}},
        {"writeUint 0x80000001", [](MsgPacket& p) { p.writeUint(0x80000001u); }, {0x80, 0x00, 0x00, 0x01}},
        {"writeInt64 0x0102030405060708", [](MsgPacket& p) { p.writeInt64(0x0102030405060708LL); },
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
        {"writeInt64 -2", [](MsgPacket& p) { p.writeInt64(-2); },
         {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe}},
        {"writeBytes raw", [&](MsgPacket& p) { p.writeBytes(raw, sizeof raw); }, {0xde, 0xad, 0x00, 0xef}},
        {"writeBytes none", [&](MsgPacket& p) { p.writeBytes(raw, 0); }, {}},
        {"writeString text abc", [](MsgPacket& p) { p.writeString("abc"); }, {0x00, 0x03, 0x61, 0x62, 0x63}},
        {"writeString empty text", [](MsgPacket& p) { p.writeString(""); }, {0x00, 0x00}},
        {"writeString data with zero", [&](MsgPacket& p) { p.writeString(withZero.data(), uint16_t{3}); },
         {0x00, 0x03, 0x61, 0x00, 0x62}},
        {"writeString std::string with zero", [&](MsgPacket& p) { p.writeString(withZero); },
         {0x00, 0x03, 0x61, 0x00, 0x62}},
        {"writeShort then writeInt", [](MsgPacket& p) { p.writeShort(0x0102); p.writeInt(0x03040506); },
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}},
    };
    for (const WriteCase& c : cases) {
        auto packet = std::make_unique<MsgPacket>();
        c.write(*packet);
        EXPECT_EQ(c.expected, Content(*packet, c.expected.size())) << "case " << c.name;
        EXPECT_EQ(c.expected.size(), packet->length) << "case " << c.name << ": length";
        EXPECT_EQ(c.expected.size(), packet->cursor) << "case " << c.name << ": cursor";
        // A new packet's buffer reads as zero, so a nonzero byte here means the write stored more
        // than its bytes.
        EXPECT_EQ(0, packet->buffer[c.expected.size()]) << "case " << c.name << ": wrote past its bytes";
    }
}

// The source is copied from index 0 to its length, ignoring its cursor of 2, and the source itself
// is not moved.
TEST(MsgPacketWrite, WritesAnotherPacketsContentFromItsStartWhateverItsCursor) {
    auto source = Loaded({0x01, 0x00, 0x03});
    source->cursor = 2;
    auto target = std::make_unique<MsgPacket>();
    target->writeByte(0xee);
    target->writeBytes(*source);
    EXPECT_EQ((Bytes{0xee, 0x01, 0x00, 0x03}), Content(*target, 4));
    EXPECT_EQ(4, target->length);
    EXPECT_EQ(4, target->cursor);
    EXPECT_EQ(2, source->cursor) << "the source packet was changed";
}

// Length grows by the bytes written, not to the cursor's reach: 2 + 1 gives 3 even though only two
// bytes hold content.
TEST(MsgPacketWrite, WriteAfterMovingCursorBackOverwritesAndStillGrowsLength) {
    auto packet = std::make_unique<MsgPacket>();
    packet->writeShort(0x0102);
    packet->cursor = 0;
    packet->writeByte(0xff);
    EXPECT_EQ((Bytes{0xff, 0x02}), Content(*packet, 2));
    EXPECT_EQ(3, packet->length);
    EXPECT_EQ(1, packet->cursor);
}

// A write started at cursor. When accepted is true, wireSize bytes are added to both cursor and
// length; a refused write adds 0 to each.
struct CapacityCase {
    const char* name;
    uint16_t cursor;
    std::function<void(MsgPacket&)> write;
    bool accepted;
    uint16_t wireSize;
};

TEST(MsgPacketWrite, RefusesWhatDoesNotFitTheBufferAndChangesNothing) {
    // Static, so the non-capturing lambdas below can reach it; it holds kCapacity bytes, which is
    // enough for every accepted size.
    static const Bytes block(MsgPacket::kCapacity, 0x5a);
    // One past the last index of the buffer.
    const uint16_t last = MsgPacket::kCapacity;
    // writeBytes must end below the capacity (967 at 40000 ends at 40967 and fits, 968 ends at
    // 40968 and is refused). The fixed-size writes and writeString may end exactly at the capacity
    // (writeInt64 at 40960, "abc" at 40963). Sizes near 2^32 are refused even where cursor plus
    // size wraps to a small number.
    const std::vector<CapacityCase> cases = {
        {"writeBytes 40967 into empty", 0, [](MsgPacket& p) { p.writeBytes(block.data(), 40967); }, true, 40967},
        {"writeBytes 40968 into empty", 0, [](MsgPacket& p) { p.writeBytes(block.data(), 40968); }, false, 0},
        {"writeBytes 1 at 40966", 40966, [](MsgPacket& p) { p.writeBytes(block.data(), 1); }, true, 1},
        {"writeBytes 1 at 40967", 40967, [](MsgPacket& p) { p.writeBytes(block.data(), 1); }, false, 0},
        {"writeBytes 4 GiB-1", 0, [](MsgPacket& p) { p.writeBytes(block.data(), 0xffffffffu); }, false, 0},
        // Sizes near 2^32 whose sum with the cursor wraps where size_t is 32 bits wide.
        {"writeBytes 2^32-1 at 1 (sum wraps to 0)", 1,
         [](MsgPacket& p) { p.writeBytes(block.data(), 0xffffffffu); }, false, 0},
        {"writeBytes 2^32-2 at 1 (sum 2^32-1)", 1,
         [](MsgPacket& p) { p.writeBytes(block.data(), 0xfffffffeu); }, false, 0},
        {"writeBytes 2^32-1 at 40000 (sum wraps to 39999)", 40000,
         [](MsgPacket& p) { p.writeBytes(block.data(), 0xffffffffu); }, false, 0},
        {"writeBytes 2^32-40000 at 40000 (sum wraps to 0)", 40000,
         [](MsgPacket& p) { p.writeBytes(block.data(), 0xffff63c0u); }, false, 0},
        {"writeBytes 2^32-39033 at 40000 (sum wraps to 967)", 40000,
         [](MsgPacket& p) { p.writeBytes(block.data(), 0xffff6787u); }, false, 0},
        {"writeBytes 967 at 40000 fits", 40000, [](MsgPacket& p) { p.writeBytes(block.data(), 967); }, true, 967},
        {"writeBytes 968 at 40000 reaches the capacity", 40000,
         [](MsgPacket& p) { p.writeBytes(block.data(), 968); }, false, 0},
        {"writeByte at 40967 fills the last byte", 40967, [](MsgPacket& p) { p.writeByte(7); }, true, 1},
        {"writeByte at 40968", last, [](MsgPacket& p) { p.writeByte(7); }, false, 0},
        {"writeShort at 40966", 40966, [](MsgPacket& p) { p.writeShort(7); }, true, 2},
        {"writeShort at 40967", 40967, [](MsgPacket& p) { p.writeShort(7); }, false, 0},
        {"writeInt at 40964", 40964, [](MsgPacket& p) { p.writeInt(7); }, true, 4},
        {"writeInt at 40965", 40965, [](MsgPacket& p) { p.writeInt(7); }, false, 0},
        {"writeInt64 at 40960", 40960, [](MsgPacket& p) { p.writeInt64(7); }, true, 8},
        {"writeInt64 at 40961", 40961, [](MsgPacket& p) { p.writeInt64(7); }, false, 0},
        {"writeString abc at 40963", 40963, [](MsgPacket& p) { p.writeString("abc"); }, true, 5},
        {"writeString abc at 40964 (count would fit, bytes not)", 40964,
         [](MsgPacket& p) { p.writeString("abc"); }, false, 0},
        {"writeString 40967 bytes into empty", 0,
         [](MsgPacket& p) { p.writeString(std::string(40967, 'x')); }, false, 0},
        {"writeShort at cursor 65535", 65535, [](MsgPacket& p) { p.writeShort(7); }, false, 0},
    };
    for (const CapacityCase& c : cases) {
        auto packet = std::make_unique<MsgPacket>();
        packet->cursor = c.cursor;
        // A length unrelated to the cursor shows that length grows by exactly the bytes written,
        // and by nothing on refusal.
        packet->length = 5;
        c.write(*packet);
        // The cast keeps the expectation in 16 bits like the field, which matters for the case at
        // cursor 65535.
        EXPECT_EQ(static_cast<uint16_t>(c.cursor + c.wireSize), packet->cursor) << "case " << c.name;
        EXPECT_EQ(5 + c.wireSize, packet->length) << "case " << c.name;
        // A cursor at or beyond the capacity has no buffer byte to inspect.
        if (!c.accepted && c.cursor < MsgPacket::kCapacity) {
            EXPECT_EQ(0, packet->buffer[c.cursor]) << "case " << c.name << ": refused write stored bytes";
        }
        // A fresh packet's scratch pointer is null; the test takes a changed value as a sign that
        // a write spilled past the buffer.
        EXPECT_EQ(nullptr, packet->stringScratch) << "case " << c.name << ": a write ran past the buffer";
    }
}

// The source's content is all zeros, so only its length of 40967 matters: it fits after 0 bytes,
// is refused after 1 byte because the total would reach 40968, and 65535 is refused outright.
TEST(MsgPacketWrite, RefusesAnotherPacketThatWouldReachTheCapacity) {
    auto source = std::make_unique<MsgPacket>();
    source->length = 40967;
    auto target = std::make_unique<MsgPacket>();
    target->writeBytes(*source);
    EXPECT_EQ(40967, target->cursor) << "40967 bytes fit an empty packet";
    auto full = std::make_unique<MsgPacket>();
    full->writeByte(1);
    full->writeBytes(*source);
    EXPECT_EQ(1, full->cursor) << "40968 bytes in all must be refused";
    source->length = 65535;
    auto fresh = std::make_unique<MsgPacket>();
    fresh->writeBytes(*source);
    EXPECT_EQ(0, fresh->cursor) << "a length beyond the buffer must be refused";
}

// Every read is widened to long long so that all widths compare against one type.
struct ReadCase {
    const char* name;
    Bytes content;
    std::function<long long(MsgPacket&)> read;
    long long expected;
    uint16_t cursorAfter;
};

TEST(MsgPacketRead, TakesBigEndianValuesAndAdvancesTheCursor) {
    // readByte yields 254 here, not -2, and readBoolean treats any nonzero byte as true. A read
    // that starts inside the content but runs past the length takes the zero bytes behind it:
    // readShort over {0x12} gives 0x1200 and cursor 2. Once the cursor is at or past the length, a
    // read yields 0 and leaves the cursor where it is. With four bytes left, readInt64 takes them
    // as the high half and ends at cursor 4 with a low half of 0.
    const std::vector<ReadCase> cases = {
        {"readUbyte", {0xfe}, [](MsgPacket& p) { return p.readUbyte(); }, 0xfe, 1},
        {"readByte", {0xfe}, [](MsgPacket& p) { return p.readByte(); }, 0xfe, 1},
        {"readBoolean 2 is true", {0x02}, [](MsgPacket& p) { return p.readBoolean(); }, 1, 1},
        {"readBoolean 0 is false", {0x00}, [](MsgPacket& p) { return p.readBoolean(); }, 0, 1},
        {"readShort 0x0001", {0x00, 0x01}, [](MsgPacket& p) { return p.readShort(); }, 1, 2},
        {"readShort is signed", {0xff, 0xfe}, [](MsgPacket& p) { return p.readShort(); }, -2, 2},
        {"readUshort is unsigned", {0xff, 0xfe}, [](MsgPacket& p) { return p.readUshort(); }, 0xfffe, 2},
        {"readInt", {0x01, 0x02, 0x03, 0x04}, [](MsgPacket& p) { return p.readInt(); }, 0x01020304, 4},
        {"readInt is signed", {0xff, 0xff, 0xff, 0xfe}, [](MsgPacket& p) { return p.readInt(); }, -2, 4},
        {"readUint", {0xff, 0xff, 0xff, 0xfe}, [](MsgPacket& p) { return static_cast<long long>(p.readUint()); },
         0xfffffffeLL, 4},
        {"readInt64", {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08},
         [](MsgPacket& p) { return p.readInt64(); }, 0x0102030405060708LL, 8},
        {"readInt64 negative", {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe},
         [](MsgPacket& p) { return p.readInt64(); }, -2, 8},
        {"readInt64 with 4 bytes left: low half 0", {0x00, 0x00, 0x00, 0x01},
         [](MsgPacket& p) { return p.readInt64(); }, 0x0000000100000000LL, 4},
        {"readShort with one byte left reads past length", {0x12},
         [](MsgPacket& p) { return p.readShort(); }, 0x1200, 2},
        {"read after one byte left was overread yields 0", {0x12},
         [](MsgPacket& p) { p.readShort(); return p.readShort(); }, 0, 2},
        {"readInt over two bytes", {0xab, 0xcd}, [](MsgPacket& p) { return p.readInt(); },
         static_cast<int32_t>(0xabcd0000u), 4},
    };
    for (const ReadCase& c : cases) {
        // A new packet for each case, so no cursor or scratch carries over.
        auto packet = Loaded(c.content);
        EXPECT_EQ(c.expected, c.read(*packet)) << "case " << c.name;
        EXPECT_EQ(c.cursorAfter, packet->cursor) << "case " << c.name << ": cursor";
    }
}

// Length and cursor start at 0, so every read finds nothing: each yields zero, readChar leaves its
// outputs alone, readBytes copies nothing and no scratch string is made.
TEST(MsgPacketRead, NewPacketYieldsZeroAndLeavesEverythingAlone) {
    auto packet = std::make_unique<MsgPacket>();
    EXPECT_EQ(0, packet->readUbyte());
    EXPECT_EQ(0, packet->readByte());
    EXPECT_FALSE(packet->readBoolean());
    EXPECT_EQ(0, packet->readShort());
    EXPECT_EQ(0, packet->readUshort());
    EXPECT_EQ(0, packet->readInt());
    EXPECT_EQ(0u, packet->readUint());
    EXPECT_EQ(0, packet->readInt64());
    EXPECT_EQ("", packet->readString());
    int32_t size = -7;
    char area[4] = {'x', 'x', 'x', 'x'};
    packet->readChar(&size, area);
    EXPECT_EQ(-7, size) << "readChar stored a size";
    EXPECT_EQ('x', area[0]) << "readChar wrote into the area";
    auto target = Loaded({9, 9});
    packet->readBytes(*target, 0, 2);
    EXPECT_EQ((Bytes{9, 9}), Content(*target, 2)) << "readBytes copied";
    EXPECT_EQ(0, packet->cursor);
    EXPECT_EQ(nullptr, packet->stringScratch);
}

TEST(MsgPacketRead, WrittenPacketReadsBackAfterCursorGoesToZero) {
    auto packet = std::make_unique<MsgPacket>();
    packet->writeString("abc");
    packet->writeInt64(-5);
    packet->writeBoolean(true);
    // "abc" takes 2 + 3 bytes, the 64-bit value 8 and the boolean 1, so length 14 with the cursor
    // also at 14.
    EXPECT_EQ(5 + 8 + 1, packet->length);
    EXPECT_EQ(0, packet->readInt()) << "the cursor is at the end: nothing to read";
    // Reading must start from the front, so the cursor is moved back by hand.
    packet->cursor = 0;
    EXPECT_EQ("abc", packet->readString());
    EXPECT_EQ(5, packet->cursor);
    EXPECT_EQ(-5, packet->readInt64());
    EXPECT_TRUE(packet->readBoolean());
    EXPECT_EQ(0, packet->readUbyte()) << "read past the content";
    EXPECT_EQ(14, packet->cursor);
}

// With count 4 the bytes 'a', 0, 'b', 'c' are taken: the returned string ends at the zero, the
// scratch holds all four plus a terminator, the cursor reaches 2 + 4 = 6, and 0x7f is left unread.
TEST(MsgPacketRead, StringStopsAtItsFirstZeroButScratchAndCursorTakeAllBytes) {
    auto packet = Loaded({0x00, 0x04, 'a', 0x00, 'b', 'c', 0x7f});
    EXPECT_EQ("a", packet->readString());
    EXPECT_EQ(6, packet->cursor);
    ASSERT_NE(nullptr, packet->stringScratch);
    EXPECT_EQ(0, std::memcmp(packet->stringScratch, "a\0bc\0", 5));
}

// With count 5 and only two bytes of content, bytes 2 to 6 are read, the last three being the
// buffer's zeros, so the cursor ends at 7, past the length of 4.
TEST(MsgPacketRead, StringCountBeyondLengthTakesZerosFromTheBuffer) {
    auto packet = Loaded({0x00, 0x05, 'a', 'b'});
    EXPECT_EQ("ab", packet->readString());
    EXPECT_EQ(7, packet->cursor);
}

// readChar stores the count in size and writes the count's bytes plus a terminator into area; the
// fifth byte stays '#'. The second call reads the count 0 at cursor 5.
TEST(MsgPacketRead, ReadCharStoresCountBytesAndATerminator) {
    auto packet = Loaded({0x00, 0x03, 'x', 'y', 'z', 0x00, 0x00});
    int32_t size = -1;
    char area[5];
    std::memset(area, '#', sizeof area);
    packet->readChar(&size, area);
    EXPECT_EQ(3, size);
    EXPECT_EQ(0, std::memcmp(area, "xyz\0#", 5));
    EXPECT_EQ(5, packet->cursor);
    packet->readChar(&size, area);
    EXPECT_EQ(0, size) << "an empty string";
    EXPECT_EQ('\0', area[0]);
}

// Bytes 1 to 3 of the source (2, 3, 4) land at target indexes 10 to 12. The target's length and
// cursor stay at 9 and 4, and only the source's cursor moves, from 1 to 4.
TEST(MsgPacketRead, ReadBytesCopiesToTheTargetOffsetAndLeavesTheTargetsFields) {
    auto packet = Loaded({1, 2, 3, 4, 5});
    packet->cursor = 1;
    auto target = std::make_unique<MsgPacket>();
    target->length = 9;
    target->cursor = 4;
    packet->readBytes(*target, 10, 3);
    EXPECT_EQ((Bytes{0, 2, 3, 4, 0}), Bytes(target->buffer + 9, target->buffer + 14));
    EXPECT_EQ(9, target->length);
    EXPECT_EQ(4, target->cursor);
    EXPECT_EQ(4, packet->cursor);
}

// A peer controls string counts and the application the fields: nothing is taken from
// beyond the 40968-byte buffer, and readChar writes no more than the buffer holds.
TEST(MsgPacketRead, NeverTakesBytesFromBeyondTheBuffer) {
    const uint16_t end = MsgPacket::kCapacity;
    auto packet = std::make_unique<MsgPacket>();
    // A length of 65535 never limits a read, so the buffer's end alone is tested.
    packet->length = 65535;
    packet->buffer[end - 1] = 0x7a;

    packet->cursor = end - 1;
    // Only one byte exists at end - 1: it becomes the top byte, and the cursor stops at the end
    // instead of end + 3.
    EXPECT_EQ(0x7a000000, packet->readInt()) << "the last byte, then zeros";
    EXPECT_EQ(end, packet->cursor);
    EXPECT_EQ(0, packet->readInt64()) << "cursor at the end of the buffer";
    EXPECT_EQ(end, packet->cursor);

    packet->cursor = end - 4;
    packet->buffer[end - 4] = 0xff;
    packet->buffer[end - 3] = 0xff;
    packet->buffer[end - 2] = 'q';
    // The count 0xffff leaves two bytes, 'q' and 0x7a, so the string and scratch hold just those
    // and the cursor stops at the end.
    EXPECT_EQ("q\x7a", packet->readString()) << "count 65535, two bytes left";
    EXPECT_EQ(end, packet->cursor);
    ASSERT_NE(nullptr, packet->stringScratch);
    EXPECT_EQ(0, std::memcmp(packet->stringScratch, "q\x7a\0", 3));

    packet->cursor = end - 4;
    int32_t size = -1;
    char area[4] = {'#', '#', '#', '#'};
    // Same count: size becomes 2, and area receives two bytes and a terminator while its fourth
    // byte keeps '#'.
    packet->readChar(&size, area);
    EXPECT_EQ(2, size) << "only the bytes that exist are stored";
    EXPECT_EQ(0, std::memcmp(area, "q\x7a\0#", 4)) << "readChar wrote past what exists";

    packet->cursor = end - 1;
    EXPECT_EQ(0x7a00, packet->readUshort()) << "the string count's second byte is missing";

    // A cursor past the buffer yields zero and an empty string and is not moved.
    packet->cursor = 65000;
    EXPECT_EQ(0, packet->readShort()) << "a cursor set beyond the buffer";
    EXPECT_EQ("", packet->readString());
    EXPECT_EQ(65000, packet->cursor);
}

TEST(MsgPacketRead, ReadBytesStaysInsideBothBuffers) {
    auto packet = std::make_unique<MsgPacket>();
    packet->length = 65535;
    packet->cursor = MsgPacket::kCapacity - 3;
    std::memset(packet->buffer + MsgPacket::kCapacity - 3, 0x11, 3);
    auto target = std::make_unique<MsgPacket>();
    // Three source bytes remain but only two fit from offset 40966, so exactly two are copied,
    // index 40965 stays 0, and the source cursor stops at the capacity.
    packet->readBytes(*target, MsgPacket::kCapacity - 2, 0xffffffffu);
    const unsigned char* tail = target->buffer + MsgPacket::kCapacity - 3;
    EXPECT_EQ((Bytes{0, 0x11, 0x11}), Bytes(tail, tail + 3)) << "two bytes fit from offset 40966";
    EXPECT_EQ(MsgPacket::kCapacity, packet->cursor);
    EXPECT_EQ(nullptr, target->stringScratch) << "the copy ran past the target's buffer";
    packet->cursor = 0;
    // The source has 10 bytes up to its length of 65535, so its cursor still advances by 10.
    packet->readBytes(*target, 0xffffffffu, 10);
    EXPECT_EQ(10, packet->cursor) << "an offset beyond the target copies nothing but still consumes";
}

TEST(MsgPacketCopy, CopiesReproduceContentWithZerosAndNeverShareTheScratch) {
    auto source = Loaded({0x00, 0x02, 'h', 0x00, 0x00, 0x07});
    EXPECT_EQ("h", source->readString());
    ASSERT_NE(nullptr, source->stringScratch);

    // The copy takes length, cursor and the whole buffer, but starts with no scratch string of its
    // own.
    MsgPacket copy(*source);
    EXPECT_EQ(source->length, copy.length);
    EXPECT_EQ(source->cursor, copy.cursor);
    EXPECT_EQ(0, std::memcmp(source->buffer, copy.buffer, MsgPacket::kCapacity));
    EXPECT_EQ(nullptr, copy.stringScratch);

    auto assigned = Loaded({0x00, 0x01, 'z'});
    EXPECT_EQ("z", assigned->readString());
    char* ownScratch = assigned->stringScratch;
    *assigned = *source;
    EXPECT_EQ(source->length, assigned->length);
    EXPECT_EQ(source->cursor, assigned->cursor);
    EXPECT_EQ(0, std::memcmp(source->buffer, assigned->buffer, MsgPacket::kCapacity));
    // Assignment copies the same three fields and keeps the target's own scratch, so no scratch
    // ends up owned by two packets.
    EXPECT_EQ(ownScratch, assigned->stringScratch) << "the target must keep its own scratch string";
    EXPECT_NE(source->stringScratch, assigned->stringScratch);

    *assigned = *assigned;
    // Assigning a packet to itself leaves its fields as they were.
    EXPECT_EQ(source->length, assigned->length) << "self-assignment";
    // Each of the three packets now releases only its own scratch string.
}

// The second read replaces the scratch, releasing the first. A read past the content returns ""
// and leaves the last scratch in place.
TEST(MsgPacketCopy, EachReadStringReleasesTheScratchOfTheOneBefore) {
    auto packet = Loaded({0x00, 0x01, 'a', 0x00, 0x02, 'b', 'c'});
    EXPECT_EQ("a", packet->readString());
    EXPECT_EQ("bc", packet->readString());
    ASSERT_NE(nullptr, packet->stringScratch);
    EXPECT_STREQ("bc", packet->stringScratch);
    EXPECT_EQ("", packet->readString()) << "past the content: no new scratch";
    EXPECT_STREQ("bc", packet->stringScratch);
}

}  // namespace
