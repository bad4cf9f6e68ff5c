/*
 * Computes the package's XXH3-64 and compares it with either the build's record or the package's
 * own trailer. CheckPackage chooses the expected value and the range to hash. PackageCheckValue
 * reads that range piece by piece through the reader, choosing the SSE2 or portable hash once.
 * Compare turns the two values into a result.
 */
#include "engine/PackageCheck.h"

#include <cstring>

#include "engine/PackageFormat.h"
#include "engine/Xxh3.h"

namespace {

uint64_t ReadLe64(const uint8_t* p) {
    uint64_t value = 0;
    // Little-endian: the last byte is shifted in first, so the bytes 01 00 00 00 00 00 00 00 give
    // 1.
    for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

PackageCheckResult Compare(bool sameSize, uint64_t expected, uint64_t found) {
    // A package whose size differs from the record's counts as damaged even when the values match.
    return {sameSize && expected == found ? CheckState::Intact : CheckState::Damaged, expected, found};
}

}  // namespace

// XXH3-64 in pieces, with SSE2 where the processor has it (Windows Vista runs on processors
// without it).
bool PackageCheckValue(uint32_t size, uint32_t pieceSize, const PackageReader& read, uint64_t* value) {
    // The processor is asked once, on first use; a function-local static is initialized only once,
    // even with several threads.
    static const bool sse2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("sse2") != 0;
    }();
    return sse2 ? Xxh3Sse2OfPieces(size, pieceSize, read, value) : Xxh3PortableOfPieces(size, pieceSize, read, value);
}

uint64_t PackageCheckValue(const uint8_t* bytes, size_t size) {
    uint64_t value = 0;
    // The reader ignores the length and points into the buffer. Because the piece size is the
    // whole size, the bytes are hashed as one piece.
    const auto inMemory = [bytes](uint32_t offset, uint32_t) { return bytes + offset; };
    PackageCheckValue(static_cast<uint32_t>(size), static_cast<uint32_t>(size), inMemory, &value);
    return value;
}

bool ReadCheckRecord(const uint8_t* bytes, size_t size, CheckRecord* record) {
    if (!bytes || size != kCheckRecordSize ||
        std::memcmp(bytes, kCheckRecordMarker, sizeof kCheckRecordMarker) != 0)
        return false;
    // After the marker come the package size and the value, both little-endian: 4 + 4 + 8 = 16
    // bytes in all.
    const uint8_t* fields = bytes + sizeof kCheckRecordMarker;
    record->packageSize = ReadLe32(fields);
    record->value = ReadLe64(fields + 4);
    return true;
}

bool ReadCheckTrailer(const uint8_t* package, size_t size, uint64_t* value) {
    if (!package || size < kCheckTrailerSize) return false;
    // The trailer sits at the package's very end: its first 8 bytes hold the value, its last 8 the
    // marker.
    const uint8_t* trailer = package + size - kCheckTrailerSize;
    if (std::memcmp(trailer + 8, kCheckTrailerMarker, sizeof kCheckTrailerMarker) != 0) return false;
    *value = ReadLe64(trailer);
    return true;
}

PackageCheckResult CheckPackage(const uint8_t* package, size_t size, const CheckRecord* record) {
    const auto inMemory = [package](uint32_t offset, uint32_t) { return package + offset; };
    return CheckPackage(static_cast<uint32_t>(size), static_cast<uint32_t>(size), inMemory, record);
}


PackageCheckResult CheckPackage(uint32_t size, uint32_t pieceSize, const PackageReader& read,
                                const CheckRecord* record) {
    uint64_t expected = 0;
    uint32_t checkedSize = size;
    if (record) {
        expected = record->value;
    } else {
        // Without a record, a package with no readable trailer returns the default result,
        // NotChecked. With a trailer, its bytes are left out of the hash: a 1000-byte package
        // hashes bytes 0 to 983.
        const uint8_t* trailer = size >= kCheckTrailerSize ? read(size - kCheckTrailerSize, kCheckTrailerSize) : nullptr;
        if (!ReadCheckTrailer(trailer, trailer ? kCheckTrailerSize : 0, &expected)) return {};
        checkedSize = size - kCheckTrailerSize;
    }
    uint64_t found = 0;
    if (!PackageCheckValue(checkedSize, pieceSize, read, &found)) return {CheckState::Damaged, expected, 0};
    // Without a record there is no size to compare, so the values alone decide.
    return Compare(!record || size == record->packageSize, expected, found);
}
