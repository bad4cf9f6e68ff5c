// The package's check value: XXH3-64 against xxHash's own results, and package files damaged
// at the start, in the middle, in the last bytes of the stream and in the check value itself,
// each refused before anything is written; a package without a check value still unpacks.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PackageBuilder.h"
#include "TempDir.h"
#include "engine/PackageCheck.h"
#include "engine/PackageDecoder.h"
#include "engine/Xxh3.h"

namespace {

using package_test::Package;
using package_test::ReadTree;
using package_test::Record;

std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

uint64_t ValueOf(const std::string& bytes) {
    return PackageCheckValue(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Values from Debian's libxxhash (XXH3_64bits), one input per length class of XXH3's code.
TEST(PackageCheckValue, MatchesXxHash) {
    const struct {
        size_t size;
        uint64_t value;
    } cases[] = {
        {0, 0x2d06800538d394c2ull},    {3, 0xc3489259e968ad9eull},    {8, 0xb88dee77f6bf6980ull},
        {16, 0x9da23836adf2be1eull},   {128, 0x65f3c2c00fa93185ull},  {240, 0x4917a75c0ef8eed7ull},
        {1000, 0x1a86fba1101018cfull}, {100000, 0x4e16d63e05fac6edull},
    };
    for (const auto& c : cases) {
        const std::string bytes = Pattern(c.size);
        EXPECT_EQ(c.value, ValueOf(bytes)) << "length " << c.size;
        const auto read = [&bytes](uint32_t offset, uint32_t) {
            return reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
        };
        // Both builds, the bytes read in pieces of 7 (as a package is read through its view).
        for (const auto build : {Xxh3PortableOfPieces, Xxh3Sse2OfPieces}) {
            uint64_t value = 0;
            EXPECT_TRUE(build(static_cast<uint32_t>(c.size), 7, read, &value));
            EXPECT_EQ(c.value, value) << "length " << c.size << ", " << (build == Xxh3Sse2OfPieces ? "SSE2" : "portable");
        }
    }
}

const std::string kStream = Record("App\\VyrBrowserC.exe", "MZ" + Pattern(5000)) + Record("App\\empty.dll", "") +
                            Record("User Data\\Local State", std::string(3000, '{'));

std::string Le64(uint64_t value) {
    std::string bytes;
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::string WithTrailer(const std::string& package) {
    return package + Le64(ValueOf(package)) + std::string(kCheckTrailerMarker, sizeof kCheckTrailerMarker);
}

std::string Flipped(std::string bytes, size_t offset) {
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x20);
    return bytes;
}

struct Decoded {
    bool unpacked = false;
    DWORD error = ERROR_SUCCESS;
    PackageCheckResult check;
    bool wroteAnything = false;
};

Decoded Decode(const std::string& bytes, const CheckRecord* record = nullptr) {
    testing_support::TempDir temp;
    const std::wstring package = temp.path() + L"SetupPacket.7z";
    EXPECT_TRUE(testing_support::WriteWholeFile(package, bytes));
    PackageDecoder decoder;
    if (record) decoder.expectedCheck = *record;
    Decoded decoded;
    decoded.unpacked = DecodePackage(package.c_str(), decoder, (temp.path() + L"out\\").c_str());
    decoded.error = decoder.error;
    decoded.check = decoder.check;
    decoded.wroteAnything = testing_support::PathExists(temp.path() + L"out");
    return decoded;
}

TEST(PackageCheck, APackageMatchingItsTrailerUnpacksAndSaysChecked) {
    const std::string package = WithTrailer(Package(kStream));
    const Decoded decoded = Decode(package);
    EXPECT_TRUE(decoded.unpacked) << decoded.error;
    EXPECT_EQ(CheckState::Intact, decoded.check.state);
    EXPECT_EQ(ValueOf(package.substr(0, package.size() - kCheckTrailerSize)), decoded.check.found);
    EXPECT_EQ(decoded.check.expected, decoded.check.found);
}

TEST(PackageCheck, APackageWithoutACheckValueUnpacksAndSaysNotChecked) {
    const Decoded decoded = Decode(Package(kStream));
    EXPECT_TRUE(decoded.unpacked) << decoded.error;
    EXPECT_EQ(CheckState::NotChecked, decoded.check.state);
}

struct DamageCase {
    const char* name;
    size_t offset;  // of the byte changed, in the package with its trailer
};

std::vector<DamageCase> DamagedBytes(size_t packageSize) {
    const size_t trailer = packageSize - kCheckTrailerSize;
    return {
        {"unpacked size", 0},
        {"LZMA properties", 4},
        {"first byte of the stream", 9},
        {"second byte of the stream", 10},
        {"middle of the stream", trailer / 2},
        {"40 bytes before the stream's end", trailer - 40},
        {"last byte of the stream", trailer - 1},
        {"first byte of the check value", trailer},
        {"last byte of the check value", trailer + 7},
    };
}

// A package file damaged on its way (a bad disk, a broken download) fails as damaged, with
// the value it carries and the value of its bytes, before one file is written.
TEST(PackageCheck, EveryChangedByteIsFoundBeforeAnythingIsWritten) {
    const std::string good = WithTrailer(Package(kStream));
    const CheckRecord record{static_cast<uint32_t>(good.size()), ValueOf(good)};
    for (const DamageCase& c : DamagedBytes(good.size())) {
        const std::string damaged = Flipped(good, c.offset);
        for (const CheckRecord* given : {static_cast<const CheckRecord*>(nullptr), &record}) {
            SCOPED_TRACE(testing::Message() << c.name << (given ? ", against the installer's record" : ""));
            const Decoded decoded = Decode(damaged, given);
            EXPECT_FALSE(decoded.unpacked);
            EXPECT_EQ(static_cast<DWORD>(ERROR_CRC), decoded.error);
            EXPECT_EQ(CheckState::Damaged, decoded.check.state);
            EXPECT_NE(decoded.check.expected, decoded.check.found);
            EXPECT_FALSE(decoded.wroteAnything);
        }
    }
}

// Against the installer's record, every byte counts: the trailer's marker, bytes added or
// cut off, and a package that carries no trailer of its own.
TEST(PackageCheck, TheInstallersRecordCoversTheWholeFile) {
    const std::string good = WithTrailer(Package(kStream));
    const CheckRecord record{static_cast<uint32_t>(good.size()), ValueOf(good)};
    const std::string plain = Package(kStream);
    const CheckRecord plainRecord{static_cast<uint32_t>(plain.size()), ValueOf(plain)};
    const struct {
        const char* name;
        std::string package;
        const CheckRecord* record;
    } cases[] = {
        {"trailer's marker changed", Flipped(good, good.size() - 1), &record},
        {"a byte added", good + "x", &record},
        {"cut short by one byte", good.substr(0, good.size() - 1), &record},
        {"cut in half", good.substr(0, good.size() / 2), &record},
        {"no trailer, last byte changed", Flipped(plain, plain.size() - 1), &plainRecord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = Decode(c.package, c.record);
        EXPECT_FALSE(decoded.unpacked);
        EXPECT_EQ(static_cast<DWORD>(ERROR_CRC), decoded.error);
        EXPECT_EQ(c.record->value, decoded.check.expected);
        EXPECT_FALSE(decoded.wroteAnything);
    }
    const Decoded intact = Decode(plain, &plainRecord);
    EXPECT_TRUE(intact.unpacked) << intact.error;
    EXPECT_EQ(CheckState::Intact, intact.check.state);
}

// A package cut short loses its trailer, so it is not checked: cut within the trailer, its
// stream is whole and unpacks; cut into the stream, it fails as a broken stream.
TEST(PackageCheck, APackageCutShortIsNotChecked) {
    const std::string good = WithTrailer(Package(kStream));
    const struct {
        size_t cut;
        bool unpacks;
    } cases[] = {{1, true}, {kCheckTrailerSize, true}, {kCheckTrailerSize + 8, false}, {good.size() / 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cut << " bytes cut off");
        const Decoded decoded = Decode(good.substr(0, good.size() - c.cut));
        EXPECT_EQ(c.unpacks, decoded.unpacked);
        EXPECT_EQ(CheckState::NotChecked, decoded.check.state);
        if (!c.unpacks) {
            EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), decoded.error);
        }
    }
}

TEST(PackageCheck, ReadsOnlyWellFormedRecords) {
    const std::string record =
        std::string(kCheckRecordMarker, 4) + std::string("\x10\x00\x00\x01", 4) + Le64(0x0123456789ABCDEFull);
    const auto read = [](const std::string& bytes, CheckRecord* out) {
        return ReadCheckRecord(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
    };
    CheckRecord out;
    ASSERT_TRUE(read(record, &out));
    EXPECT_EQ(0x01000010u, out.packageSize);
    EXPECT_EQ(0x0123456789ABCDEFull, out.value);
    EXPECT_FALSE(read(record.substr(0, 15), &out));
    EXPECT_FALSE(read(record + "x", &out));
    EXPECT_FALSE(read(Flipped(record, 0), &out));
    EXPECT_FALSE(ReadCheckRecord(nullptr, kCheckRecordSize, &out));
}

}  // namespace
