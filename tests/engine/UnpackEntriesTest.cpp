// The record walk over hand-made decoded streams, writing real files below a fresh folder.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PackageBuilder.h"
#include "TempDir.h"
#include "engine/UnpackEntries.h"

namespace {

using package_test::ReadTree;
using package_test::Record;
using Files = std::map<std::wstring, std::string>;

// A whole record placed before the record under test; its file is expected to survive whatever
// happens to the records after it.
const std::string kFirst = Record("App\\first.txt", "first");
// A whole record placed after the record under test; its file must be missing whenever the walk
// stops earlier.
const std::string kAfter = Record("App\\after.txt", "after");

// One row of the table: the stream handed to UnpackEntries, whether the walk should complete, and
// the folder's expected contents.
struct WalkCase {
    const char* name;
    std::string stream;
    bool expected;
    Files files;  // everything the output folder holds afterwards
    std::string failedRecord = "";  // the name handed up for the record the walk stopped at
};

// Streams that end cleanly. Fewer than eight bytes left over are not taken as a record, so the
// 7-byte and 1-byte tails still complete. The duplicate row checks that a later, shorter record
// replaces the whole file ("older, longer" becomes "new"), so the file is truncated rather than
// overwritten in place.
std::vector<WalkCase> GoodStreams() {
    return {
        {"last record ends exactly at the end", Record("App\\a.txt", "abc") + Record("User Data\\b", "xyz"), true,
         {{L"App\\a.txt", "abc"}, {L"User Data\\b", "xyz"}}},
        {"7 trailing bytes are not a record", kFirst + std::string(7, '\x07'), true, {{L"App\\first.txt", "first"}}},
        {"1 trailing byte is ignored", kFirst + "z", true, {{L"App\\first.txt", "first"}}},
        {"empty file", Record("App\\empty.dat", "") + kAfter, true, {{L"App\\empty.dat", ""}, {L"App\\after.txt", "after"}}},
        {"duplicate names keep the later record", Record("App\\d.txt", "older, longer") + Record("App\\d.txt", "new"),
         true, {{L"App\\d.txt", "new"}}},
        {"nested folders", Record("User Data\\Default\\Extensions\\e\\m.json", "{}"), true,
         {{L"User Data\\Default\\Extensions\\e\\m.json", "{}"}}},
        {"name without a folder", Record("top.txt", "t"), true, {{L"top.txt", "t"}}},
        {"reserved values have no effect", Record("App\\r0", "a", 0) + Record("App\\r1", "b", 0xFFFF), true,
         {{L"App\\r0", "a"}, {L"App\\r1", "b"}}},
        {"long name that fits", Record("App\\" + std::string(150, 'n'), "l"), true,
         {{L"App\\" + std::wstring(150, L'n'), "l"}}},
    };
}

// The failed record is named only when its header and name arrived whole. A record cut inside its
// header or name leaves failedRecord empty.
std::vector<WalkCase> TruncatedStreams() {
    // An 8-byte header, an 11-byte name and 10 data bytes make 29 bytes. substr(0, 28) drops only
    // the last data byte, and substr(0, 12) keeps the header plus four name bytes.
    const std::string data = Record("App\\cut.txt", "0123456789");
    return {
        {"data reaches past the end", kFirst + data.substr(0, data.size() - 1), false, {{L"App\\first.txt", "first"}},
         "App\\cut.txt"},
        {"name reaches past the end", kFirst + data.substr(0, 12), false, {{L"App\\first.txt", "first"}}},
        {"8 trailing bytes read as a header", kFirst + std::string(8, '\x01'), false, {{L"App\\first.txt", "first"}}},
        {"9 trailing bytes read as a header", kFirst + std::string(9, '\x01'), false, {{L"App\\first.txt", "first"}}},
        {"data length near 4 GiB", kFirst + Record("App\\huge", "").substr(0, 4) + std::string(4, '\xFF') + "App\\huge",
         false, {{L"App\\first.txt", "first"}}, "App\\huge"},
    };
}

// Every name that could leave the output folder, or could not be written as given, ends the
// walk: the record before it stays, the record after it is not written.
std::vector<WalkCase> BadNames() {
    // Rooted, drive-relative, UNC, dot-segment, doubled-separator, stream, device, trailing dot or
    // space, control and wildcard names. Each must end the walk.
    const char* names[] = {
        "", "\\escape.txt", "/escape.txt", "C:escape.txt", "C:\\escape.txt", "\\\\server\\share\\escape.txt",
        "..\\escape.txt", "App\\..\\..\\escape.txt", "App/../../escape.txt", "App\\.\\escape.txt", "App\\\\escape.txt",
        "App\\", "App\\escape.txt:stream", "App\\NUL", "App\\con.txt", "App\\COM1", "App\\escape.", "App\\...\\x",
        "App\\trailing \\x", "App\\tab\tx", "App\\wild*.txt",
    };
    std::vector<WalkCase> cases;
    // Each bad name sits between kFirst and kAfter, and failedRecord must repeat that name
    // exactly.
    for (const char* name : names)
        cases.push_back({name, kFirst + Record(name, "bad") + kAfter, false, {{L"App\\first.txt", "first"}}, name});
    // Built with an explicit length of 7 so the NUL byte stays inside the string instead of ending
    // it.
    cases.push_back({"NUL inside a name", kFirst + Record(std::string("App\\a\0b", 7), "bad") + kAfter, false,
                     {{L"App\\first.txt", "first"}}, std::string("App\\a\0b", 7)});
    // "App\\" plus 256 characters makes a 260-byte name, which is refused on its length alone.
    cases.push_back({"name of 260 bytes", kFirst + Record("App\\" + std::string(256, 'n'), "bad") + kAfter, false,
                     {{L"App\\first.txt", "first"}}, "App\\" + std::string(256, 'n')});
    // A 258-byte name that is shorter than the previous one, yet joined to the temporary output
    // folder it passes 259 characters.
    cases.push_back({"full path over 259 characters", kFirst + Record("App\\" + std::string(254, 'n'), "bad") + kAfter,
                     false, {{L"App\\first.txt", "first"}}, "App\\" + std::string(254, 'n')});
    return cases;
}

// Each row gets a fresh TempDir, so files from one row cannot satisfy or spoil another.
void RunWalkCases(const std::vector<WalkCase>& cases) {
    for (size_t row = 0; row < cases.size(); ++row) {
        const WalkCase& c = cases[row];
        SCOPED_TRACE(testing::Message() << "row " << row << ": " << c.name);
        testing_support::TempDir temp;
        const std::wstring out = temp.path() + L"out\\";
        const UnpackOutcome outcome =
            UnpackEntries(c.stream.size(), reinterpret_cast<const uint8_t*>(c.stream.data()), out.c_str());
        EXPECT_EQ(c.expected, outcome.complete()) << outcome.error;
        EXPECT_EQ(c.failedRecord, outcome.failedRecord);
        EXPECT_EQ(c.files, ReadTree(out));
        Files everything;
        for (const auto& [name, data] : c.files) everything[L"out\\" + name] = data;
        EXPECT_EQ(everything, ReadTree(temp.path())) << "nothing is written beside the output folder";
    }
    // Checked once after all rows: the drive root and the current folder are the places an
    // escaping name could land.
    EXPECT_FALSE(testing_support::PathExists(L"C:\\escape.txt"));
    EXPECT_FALSE(testing_support::PathExists(L"escape.txt"));
}

TEST(UnpackEntries, WritesEveryRecordOfAWellFormedStream) { RunWalkCases(GoodStreams()); }

TEST(UnpackEntries, StopsAtATruncatedRecordKeepingEarlierFiles) { RunWalkCases(TruncatedStreams()); }

TEST(UnpackEntries, RefusesNamesThatCouldLeaveTheOutputFolder) { RunWalkCases(BadNames()); }

// Three folder levels that do not exist yet must be created before the record is written.
TEST(UnpackEntries, CreatesAMissingOutputFolderWithItsParents) {
    testing_support::TempDir temp;
    const std::wstring out = temp.path() + L"a\\b\\c\\";
    const std::string stream = Record("App\\x.txt", "x");
    ASSERT_TRUE(UnpackEntries(stream.size(), reinterpret_cast<const uint8_t*>(stream.data()), out.c_str()).complete());
    EXPECT_EQ((Files{{L"App\\x.txt", "x"}}), ReadTree(out));
}

TEST(UnpackEntries, RefusesAnEmptyStreamWithoutTouchingTheDisk) {
    testing_support::TempDir temp;
    const std::wstring out = temp.path() + L"out\\";
    const uint8_t byte = 0;
    // A zero length with a valid pointer and a length of 8 with a null pointer are both refused.
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), UnpackEntries(0, &byte, out.c_str()).error);
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), UnpackEntries(8, nullptr, out.c_str()).error);
    // The output folder must not exist afterwards, so the input is checked before any folder is
    // made.
    EXPECT_FALSE(testing_support::PathExists(out));
}

TEST(UnpackEntries, FailsWhenAFileCannotBeCreated) {
    testing_support::TempDir temp;
    // A folder already stands where App\taken must be written, so creating that file fails with
    // ERROR_ACCESS_DENIED.
    ASSERT_TRUE(CreateDirectoryW((temp.path() + L"App").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((temp.path() + L"App\\taken").c_str(), nullptr));
    const std::string stream = kFirst + Record("App\\taken", "file over a folder") + kAfter;
    const UnpackOutcome outcome =
        UnpackEntries(stream.size(), reinterpret_cast<const uint8_t*>(stream.data()), temp.path().c_str());
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), outcome.error);
    // Only first.txt was written, and after.txt never is, because the walk stops at the failing
    // record.
    EXPECT_EQ(1u, outcome.recordsWritten);
    EXPECT_EQ("App\\taken", outcome.failedRecord);
    EXPECT_EQ((Files{{L"App\\first.txt", "first"}}), ReadTree(temp.path()));
}

}  // namespace
