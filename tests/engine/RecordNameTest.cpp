// The check on stored 8-bit record names, read in the code page they are written in: the
// second byte of a double-byte character is part of that character.
#include <gtest/gtest.h>

#include <string>

#include "engine/RecordName.h"

namespace {

const LeadByteRanges kSingleByte = {};
const LeadByteRanges kGbk = {{0x81, 0xFE}};
// Each row runs with one of these three sets; rows using kSingleByte show how the same bytes are
// judged when no byte starts a double-byte character.
const LeadByteRanges kShiftJis = {{0x81, 0x9F, 0xE0, 0xFC}};

// "乗" and "亅" in GBK end in '\' and '|'; "表" in Shift-JIS ends in '\'.
const std::string kGbkBackslash = "\x81\x5C";
const std::string kGbkBar = "\x81\x7C";
const std::string kShiftJisBackslash = "\x95\x5C";

// The rows show that a lead byte does not hide a following ':' or '.', and that a lone lead byte
// at the end is accepted. On length, "App\\" (4) plus a two-byte character plus 253 'n' makes 259
// bytes and passes, while 254 'n' makes 260 bytes and is refused.
TEST(StoredRecordName, SecondBytesOfDoubleByteCharactersAreNotSeparatorsOrForbidden) {
    struct Row {
        const char* what;
        std::string name;
        const LeadByteRanges* codePage;
        bool expected;
    };
    const Row rows[] = {
        {"GBK name ending in 81 5C", "App\\" + kGbkBackslash, &kGbk, true},
        {"same bytes in a single-byte code page end in a separator", "App\\" + kGbkBackslash, &kSingleByte, false},
        {"GBK name with 81 7C", "App\\" + kGbkBar + ".txt", &kGbk, true},
        {"same bytes in a single-byte code page hold '|'", "App\\" + kGbkBar + ".txt", &kSingleByte, false},
        {"GBK folder ending in 81 5C", "User Data\\" + kGbkBackslash + "\\x.txt", &kGbk, true},
        {"Shift-JIS name ending in 95 5C", "App\\" + kShiftJisBackslash, &kShiftJis, true},
        {"a lead byte before ':' stands alone", "App\\\x81:stream", &kGbk, false},
        {"a lead byte before '.' stands alone", "App\\\x81.", &kGbk, false},
        {"a lone lead byte at the end", "App\\\x81", &kGbk, true},
        {"trailing dots after a double-byte character", "App\\" + kGbkBackslash + "..\\x", &kGbk, false},
        {"parent folder before a double-byte name", "..\\" + kGbkBackslash, &kGbk, false},
        {"device name", "App\\NUL", &kGbk, false},
        {"a name of 259 bytes with a double-byte character", "App\\" + kGbkBar + std::string(253, 'n'), &kGbk, true},
        {"a name of 260 bytes with a double-byte character", "App\\" + kGbkBar + std::string(254, 'n'), &kGbk, false},
    };
    // The loop uses an index so that a failure message names the row by number as well as by its
    // text.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        EXPECT_EQ(row.expected, IsSafeStoredRecordName(row.name.data(), row.name.size(), *row.codePage))
            << "row " << i << ": " << row.what;
    }
}

}  // namespace
