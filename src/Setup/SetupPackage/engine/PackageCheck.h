// The package's check value, XXH3-64 of its bytes, and where it is kept: a trailer that
// tools/pack puts after the LZMA stream (the value of every byte before it), and the
// record the build carries beside the package in the installer (its size and the value of
// all its bytes). Plain code: no windows.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

constexpr char kCheckTrailerMarker[8] = {'V', 'Y', 'R', 'X', 'X', 'H', '3', '\0'};
constexpr size_t kCheckTrailerSize = 8 + sizeof kCheckTrailerMarker;
constexpr char kCheckRecordMarker[4] = {'X', 'X', 'H', '3'};
constexpr size_t kCheckRecordSize = sizeof kCheckRecordMarker + 4 + 8;

// The value the build recorded for the package it carries.
struct CheckRecord {
    uint32_t packageSize = 0;
    uint64_t value = 0;
};

enum class CheckState {
    NotChecked,  // the package carries no check value and none was given for it
    Intact,      // its bytes match the value
    Damaged,     // they do not
};

struct PackageCheckResult {
    CheckState state = CheckState::NotChecked;
    uint64_t expected = 0;
    uint64_t found = 0;
};

uint64_t PackageCheckValue(const uint8_t* bytes, size_t size);

// The record the build wrote; false when `bytes` is not one.
bool ReadCheckRecord(const uint8_t* bytes, size_t size, CheckRecord* record);

// Whether the package ends with a trailer, and its value.
bool ReadCheckTrailer(const uint8_t* package, size_t size, uint64_t* value);

// Checks a package's bytes against `record` when given (size and value of every byte),
// else against its own trailer when it has one.
PackageCheckResult CheckPackage(const uint8_t* package, size_t size, const CheckRecord* record);

// A package read in pieces: the `length` bytes from `offset` on, valid until the next call,
// or null when they can't be read.
using PackageReader = std::function<const uint8_t*(uint32_t offset, uint32_t length)>;

// The same check over a package of `size` bytes read `pieceSize` bytes at a time, so the
// whole package need not be in memory. A piece that can't be read counts as damage.
PackageCheckResult CheckPackage(uint32_t size, uint32_t pieceSize, const PackageReader& read,
                                const CheckRecord* record);

// The check value of `size` bytes read `pieceSize` bytes at a time; false when a piece can't
// be read.
bool PackageCheckValue(uint32_t size, uint32_t pieceSize, const PackageReader& read, uint64_t* value);
