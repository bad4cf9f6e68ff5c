// Decoding and writing at once: the record walk waits for bytes still to come, the decoder
// publishes its slices in order, and a failure on either side ends the other.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PackageBuilder.h"
#include "TempDir.h"
#include "engine/DecodedStream.h"
#include "engine/LzmaStream.h"
#include "engine/PackageDecoder.h"
#include "engine/PackageRecords.h"

namespace {

using package_test::Package;
using package_test::ReadTree;
using package_test::Record;
using Files = std::map<std::wstring, std::string>;

const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// Bytes that do not compress, so that decoding them takes a while.
std::string Noise(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

const std::string kWalkStream =
    Record("App\\a.txt", "alpha") + Record("App\\b.txt", "") + Record("App\\c.txt", std::string(300, 'c')) + "tail";
// Where each record of kWalkStream ends.
const std::vector<size_t> kWalkRecordEnds = {8 + 9 + 5, 8 + 9 + 5 + 8 + 9, kWalkStream.size() - 4};

// Walks kWalkStream with its bytes arriving as the walk asks for them, until `end`, where the
// stream stops. Returns the names visited; `granted` ends as the bytes given out.
std::vector<std::string> WalkArriving(size_t end, RecordWalkResult* result, size_t* granted) {
    std::vector<std::string> visited;
    *granted = 0;
    *result = WalkPackageRecords(
        Bytes(kWalkStream),
        [&](size_t wanted) {
            *granted = std::min(std::max(*granted, wanted), end);
            return *granted;
        },
        LeadByteRanges{}, [&](const PackageRecord& record) {
            const uint8_t* end = record.data + record.dataLength;
            EXPECT_LE(end, Bytes(kWalkStream) + *granted) << "visited before its bytes came";
            EXPECT_EQ(end, Bytes(kWalkStream) + *granted) << "waited for more than it needs";
            visited.emplace_back(record.name, record.nameLength);
            return true;
        });
    return visited;
}

TEST(StreamingWalk, VisitsEachRecordAsSoonAsItsBytesAreThere) {
    RecordWalkResult result;
    size_t granted = 0;
    const std::vector<std::string> visited = WalkArriving(kWalkStream.size(), &result, &granted);
    EXPECT_EQ(RecordWalkResult::Complete, result);
    EXPECT_EQ((std::vector<std::string>{"App\\a.txt", "App\\b.txt", "App\\c.txt"}), visited);
    EXPECT_EQ(kWalkStream.size(), granted);
}

TEST(StreamingWalk, EndsWhereTheStreamStops) {
    struct Row {
        const char* name;
        size_t end;
        RecordWalkResult result;
        size_t visited;
    };
    const Row rows[] = {
        {"nothing decoded", 0, RecordWalkResult::Complete, 0},
        {"a header without its name", 12, RecordWalkResult::Truncated, 0},
        {"first record whole", kWalkRecordEnds[0], RecordWalkResult::Complete, 1},
        {"second record short of its name", kWalkRecordEnds[0] + 10, RecordWalkResult::Truncated, 1},
        {"third record short of one byte", kWalkRecordEnds[2] - 1, RecordWalkResult::Truncated, 2},
        {"all records, part of the tail", kWalkRecordEnds[2] + 2, RecordWalkResult::Complete, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordWalkResult result;
        size_t granted = 0;
        EXPECT_EQ(row.visited, WalkArriving(row.end, &result, &granted).size());
        EXPECT_EQ(row.result, result);
    }
}

// The properties of a package made by PackageBuilder, from its header.
void ReadProperties(const std::string& package, uint8_t (&properties)[kLzmaPropertyCount]) {
    std::memcpy(properties, package.data() + 4, kLzmaPropertyCount);
}

TEST(DecodeLzmaStream, PublishesItsSlicesInOrder) {
    const std::string stream = Noise(3 * kDecodeSliceBytes + 1000, 1);
    const std::string package = Package(stream, static_cast<uint32_t>(stream.size()), 1);
    uint8_t properties[kLzmaPropertyCount];
    ReadProperties(package, properties);
    std::vector<uint8_t> buffer(stream.size());
    DecodeProgress progress;
    DecodedStream decoded(progress, stream.size());
    bool complete = false;
    std::thread decoder([&] {
        complete = DecodeLzmaStream(buffer.data(), buffer.size(), Bytes(package) + kPackageHeaderSize,
                                    package.size() - kPackageHeaderSize, properties, decoded);
    });

    std::vector<size_t> seen;
    for (size_t previous = 0;;) {
        const size_t at = decoded.WaitFor(previous + 1);
        if (at <= previous) break;
        EXPECT_EQ(0, std::memcmp(buffer.data() + previous, stream.data() + previous, at - previous))
            << "bytes before " << at << " read as published";
        seen.push_back(at);
        previous = at;
    }
    decoder.join();
    EXPECT_TRUE(complete);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(stream.size(), seen.back());
    for (size_t at : seen)
        EXPECT_TRUE(at % kDecodeSliceBytes == 0 || at == stream.size()) << at << " is not the end of a slice";
}

// A package of `count` records of incompressible data, App\part00.bin on; `files` receives
// them, and `ends` where each ends in the stream.
std::string NoisePackage(int count, size_t recordSize, Files* files, std::vector<size_t>* ends) {
    std::string stream;
    for (int i = 0; i < count; ++i) {
        const std::string name = "App\\part" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bin";
        const std::string data = Noise(recordSize, 100 + i);
        stream += Record(name, data);
        (*files)[std::wstring(name.begin(), name.end())] = data;
        ends->push_back(stream.size());
    }
    return Package(stream, static_cast<uint32_t>(stream.size()), 0);
}

TEST(DecodePackage, AStreamFailingMidwayKeepsExactlyTheRecordsDecodedBeforeIt) {
    Files files;
    std::vector<size_t> ends;
    const std::string whole = NoisePackage(12, 512 * 1024, &files, &ends);
    const std::string cut = whole.substr(0, whole.size() / 2);
    testing_support::TempDir temp;
    const std::wstring package = temp.path() + L"SetupPacket.7z";
    ASSERT_TRUE(testing_support::WriteWholeFile(package, cut));
    const std::wstring out = temp.path() + L"out\\";

    DecodeProgress progress;
    PackageDecoder decoder;
    decoder.progress = &progress;
    EXPECT_FALSE(DecodePackage(package.c_str(), decoder, out.c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), GetLastError());

    const size_t decoded = progress.decoded.load();
    EXPECT_EQ(ends.back(), progress.total.load());
    const size_t wholeRecords = std::upper_bound(ends.begin(), ends.end(), decoded) - ends.begin();
    EXPECT_GE(wholeRecords, 4u) << "decoded " << decoded;
    EXPECT_LT(wholeRecords, ends.size());
    const Files written = ReadTree(out);
    EXPECT_EQ(wholeRecords, written.size());
    EXPECT_TRUE(written == Files(files.begin(), std::next(files.begin(), wholeRecords)))
        << "the files written are not the records decoded whole, byte for byte";
    EXPECT_EQ(wholeRecords, decoder.recordsWritten);
}

TEST(DecodePackage, AFileThatCannotBeCreatedStopsTheDecoder) {
    Files files;
    std::vector<size_t> ends;
    const std::string whole = NoisePackage(10, 1024 * 1024, &files, &ends);
    testing_support::TempDir temp;
    const std::wstring package = temp.path() + L"SetupPacket.7z";
    ASSERT_TRUE(testing_support::WriteWholeFile(package, whole));
    const std::wstring out = temp.path() + L"out\\";
    ASSERT_TRUE(CreateDirectoryW(out.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((out + L"App").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((out + L"App\\part00.bin").c_str(), nullptr));  // a folder where the file goes

    DecodeProgress progress;
    PackageDecoder decoder;
    decoder.progress = &progress;
    EXPECT_FALSE(DecodePackage(package.c_str(), decoder, out.c_str()));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    EXPECT_EQ(0u, decoder.recordsWritten);
    EXPECT_TRUE(ReadTree(out).empty());
    EXPECT_LT(progress.decoded.load(), ends.back() / 2) << "the decoder went on after the writer failed";
    EXPECT_FALSE(decoder.mapping.view);
}

}  // namespace
