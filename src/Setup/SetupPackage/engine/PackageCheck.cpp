#include "engine/PackageCheck.h"

#include <cstring>

#include "engine/PackageFormat.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace {

uint64_t ReadLe64(const uint8_t* p) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

PackageCheckResult Compare(bool sameSize, uint64_t expected, uint64_t found) {
    return {sameSize && expected == found ? CheckState::Intact : CheckState::Damaged, expected, found};
}

}  // namespace

uint64_t PackageCheckValue(const uint8_t* bytes, size_t size) { return XXH3_64bits(bytes, size); }

bool ReadCheckRecord(const uint8_t* bytes, size_t size, CheckRecord* record) {
    if (!bytes || size != kCheckRecordSize ||
        std::memcmp(bytes, kCheckRecordMarker, sizeof kCheckRecordMarker) != 0)
        return false;
    const uint8_t* fields = bytes + sizeof kCheckRecordMarker;
    record->packageSize = ReadLe32(fields);
    record->value = ReadLe64(fields + 4);
    return true;
}

bool ReadCheckTrailer(const uint8_t* package, size_t size, uint64_t* value) {
    if (!package || size < kCheckTrailerSize) return false;
    const uint8_t* trailer = package + size - kCheckTrailerSize;
    if (std::memcmp(trailer + 8, kCheckTrailerMarker, sizeof kCheckTrailerMarker) != 0) return false;
    *value = ReadLe64(trailer);
    return true;
}

PackageCheckResult CheckPackage(const uint8_t* package, size_t size, const CheckRecord* record) {
    if (record) return Compare(size == record->packageSize, record->value, PackageCheckValue(package, size));
    uint64_t own = 0;
    if (!ReadCheckTrailer(package, size, &own)) return {};
    return Compare(true, own, PackageCheckValue(package, size - kCheckTrailerSize));
}
