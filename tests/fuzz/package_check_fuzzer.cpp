// The package check on arbitrary bytes: reading a trailer or a record stays inside the bytes,
// the bytes with their true trailer (or against their true record) are intact, and one
// changed byte anywhere, the trailer included, makes them damaged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/PackageCheck.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<uint8_t> WithTrailer(const uint8_t* data, size_t size) {
    std::vector<uint8_t> package(data, data + size);
    const uint64_t value = PackageCheckValue(data, size);
    for (int i = 0; i < 8; ++i) package.push_back(static_cast<uint8_t>(value >> (8 * i)));
    package.insert(package.end(), kCheckTrailerMarker, kCheckTrailerMarker + sizeof kCheckTrailerMarker);
    return package;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckRecord record;
    if (ReadCheckRecord(data, size, &record)) Check(size == kCheckRecordSize);
    uint64_t value = 0;
    const bool hasTrailer = ReadCheckTrailer(data, size, &value);
    const PackageCheckResult own = CheckPackage(data, size, nullptr);
    Check(hasTrailer == (own.state != CheckState::NotChecked));
    if (hasTrailer) Check((own.state == CheckState::Intact) == (own.expected == own.found && own.expected == value));

    std::vector<uint8_t> package = WithTrailer(data, size);
    Check(CheckPackage(package.data(), package.size(), nullptr).state == CheckState::Intact);
    const CheckRecord whole{static_cast<uint32_t>(package.size()), PackageCheckValue(package.data(), package.size())};
    Check(CheckPackage(package.data(), package.size(), &whole).state == CheckState::Intact);

    const size_t changed = size ? (data[0] | (data[size - 1] << 8)) % package.size() : 0;
    package[changed] ^= static_cast<uint8_t>(1 + (size ? data[size / 2] % 255 : 0));
    Check(CheckPackage(package.data(), package.size(), &whole).state == CheckState::Damaged);
    Check(CheckPackage(package.data(), package.size(), nullptr).state != CheckState::Intact);
    return 0;
}
