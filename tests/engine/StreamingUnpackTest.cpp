// Decoding and writing at once through a ring window: the record walk hands data on in
// pieces as it arrives, the decoder wraps in a window smaller than the stream, a failure on
// either side ends the other, and a file that is not written whole is removed.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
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

// kWalkStream arriving as the walk asks for it, until `end`, where the stream stops.
class ArrivingStream : public StreamInMemory {
public:
    explicit ArrivingStream(size_t end) : StreamInMemory(Bytes(kWalkStream), kWalkStream.size()), end_(end) {}
    size_t Reach(size_t wanted) override {
        granted = std::min(std::max(granted, wanted), end_);
        return granted;
    }
    size_t granted = 0;

private:
    size_t end_;
};

// Records each record as the walk hands it over, checking that no piece comes before its
// bytes did.
class RecordingSink : public RecordSink {
public:
    explicit RecordingSink(const ArrivingStream& stream) : stream_(stream) {}
    bool Begin(const char* name, size_t nameLength, uint32_t) override {
        names.emplace_back(name, nameLength);
        data.emplace_back();
        return true;
    }
    bool Write(const uint8_t* piece, size_t length) override {
        EXPECT_LE(piece + length, Bytes(kWalkStream) + stream_.granted) << "handed over before its bytes came";
        data.back().append(reinterpret_cast<const char*>(piece), length);
        return true;
    }
    bool End(bool complete) override {
        ended.push_back(complete);
        return complete;
    }
    std::vector<std::string> names, data;
    std::vector<bool> ended;

private:
    const ArrivingStream& stream_;
};

TEST(StreamingWalk, HandsEachRecordOverAsItsBytesArrive) {
    ArrivingStream stream(kWalkStream.size());
    RecordingSink sink(stream);
    EXPECT_EQ(RecordWalkResult::Complete, WalkPackageRecords(stream, LeadByteRanges{}, sink));
    EXPECT_EQ((std::vector<std::string>{"App\\a.txt", "App\\b.txt", "App\\c.txt"}), sink.names);
    EXPECT_EQ((std::vector<std::string>{"alpha", "", std::string(300, 'c')}), sink.data);
    EXPECT_EQ((std::vector<bool>{true, true, true}), sink.ended);
    EXPECT_EQ(kWalkStream.size(), stream.granted);
}

TEST(StreamingWalk, EndsWhereTheStreamStopsAndEndsTheCutRecordIncomplete) {
    struct Row {
        const char* name;
        size_t end;
        RecordWalkResult result;
        std::vector<bool> ended;
    };
    const Row rows[] = {
        {"nothing decoded", 0, RecordWalkResult::Complete, {}},
        {"a header without its name", 12, RecordWalkResult::Truncated, {}},
        {"first record whole", kWalkRecordEnds[0], RecordWalkResult::Complete, {true}},
        {"second record short of its name", kWalkRecordEnds[0] + 10, RecordWalkResult::Truncated, {true}},
        {"third record short of one byte", kWalkRecordEnds[2] - 1, RecordWalkResult::Truncated, {true, true, false}},
        {"all records, part of the tail", kWalkRecordEnds[2] + 2, RecordWalkResult::Complete, {true, true, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ArrivingStream stream(row.end);
        RecordingSink sink(stream);
        EXPECT_EQ(row.result, WalkPackageRecords(stream, LeadByteRanges{}, sink));
        EXPECT_EQ(row.ended, sink.ended);
    }
}

// A package's stream decoded from memory into a ring window of `windowSize` bytes.
struct RingDecoding {
    RingDecoding(const std::string& package, size_t streamSize, size_t windowSize)
        : bytes(windowSize),
          window{bytes.data(), bytes.size()},
          decoded(progress, streamSize, window.size),
          input(Bytes(package) + kPackageHeaderSize, package.size() - kPackageHeaderSize) {
        // The properties of a package made by PackageBuilder, from its header.
        std::memcpy(properties, package.data() + 4, kLzmaPropertyCount);
    }
    DecodeResult Decode() { return DecodeLzmaStream(window, properties, input, decoded); }

    uint8_t properties[kLzmaPropertyCount];
    std::vector<uint8_t> bytes;
    const RingWindow window;
    DecodeProgress progress;
    DecodedStream decoded;
    InputInMemory input;
};

// The decoder wraps in a window a fraction of the stream's size, publishes in slices, and
// never writes over bytes the writer has not released.
TEST(DecodeLzmaStream, WrapsInItsWindowWaitingForTheWriterToRelease) {
    const uint32_t dictionary = 64 * 1024;
    const std::string stream = Noise(3 * kDecodeSliceBytes + 1000, 1);
    const std::string package = Package(stream, static_cast<uint32_t>(stream.size()), 1, dictionary);
    RingDecoding ring(package, stream.size(), dictionary + 5000);
    const RingWindow& window = ring.window;
    DecodedStream& decoded = ring.decoded;
    DecodeResult result = DecodeResult::Stopped;
    std::thread decoder([&] { result = ring.Decode(); });

    std::vector<size_t> seen;
    for (size_t previous = 0;;) {
        const size_t at = decoded.WaitFor(previous + 1);
        if (at <= previous) break;
        EXPECT_LE(at - previous, window.size) << "the decoder wrote over bytes not yet released";
        for (size_t position = previous; position < at; position += window.RunFrom(position, at))
            EXPECT_EQ(0, std::memcmp(window.At(position), stream.data() + position, window.RunFrom(position, at)))
                << "bytes from " << position << " read as published";
        seen.push_back(at);
        previous = at;
        decoded.Release(at);
    }
    decoder.join();
    EXPECT_EQ(DecodeResult::Complete, result);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(stream.size(), seen.back());
    EXPECT_GT(seen.size(), stream.size() / window.size) << "published at least once per turn of the window";
}

// A writer that stops while the decoder waits for room ends the decoder too.
TEST(DecodeLzmaStream, AWriterStoppingWhileTheWindowIsFullEndsTheDecoder) {
    const std::string stream = Noise(200 * 1024, 2);
    const std::string package = Package(stream, static_cast<uint32_t>(stream.size()), 1, 4096);
    RingDecoding ring(package, stream.size(), 8192);
    const RingWindow& window = ring.window;
    DecodedStream& decoded = ring.decoded;
    DecodeResult result = DecodeResult::Complete;
    std::thread decoder([&] { result = ring.Decode(); });
    EXPECT_EQ(window.size, decoded.WaitFor(window.size));
    Sleep(200);  // long enough for the decoder to be waiting for room
    decoded.Stop();
    decoder.join();
    EXPECT_EQ(DecodeResult::Stopped, result);
    EXPECT_EQ(window.size, ring.progress.decoded.load()) << "the decoder went past the window's end";
}

// A package of `count` records of incompressible data, App\part00.bin on; `files` receives
// them, and `ends` where each ends in the stream.
std::string NoisePackage(int count, size_t recordSize, Files* files, std::vector<size_t>* ends,
                         uint32_t dictionary = package_test::kUsualDictionary) {
    std::string stream;
    for (int i = 0; i < count; ++i) {
        const std::string name = "App\\part" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".bin";
        const std::string data = Noise(recordSize, 100 + i);
        stream += Record(name, data);
        (*files)[std::wstring(name.begin(), name.end())] = data;
        ends->push_back(stream.size());
    }
    return Package(stream, static_cast<uint32_t>(stream.size()), 0, dictionary);
}

// Decodes `package` through a window of the smallest dictionary plus `slack` into `out`.
bool DecodeInSmallWindow(const std::wstring& package, const std::wstring& out, size_t slack, DecodeProgress* progress,
                         PackageDecoder* decoder) {
    decoder->windowSlack = slack;
    decoder->progress = progress;
    return DecodePackage(package.c_str(), *decoder, out.c_str());
}

// Records of every size around the window's, through windows that put the records' headers
// and names across the wrap at each of their bytes: every file comes out whole.
TEST(DecodePackage, UnpacksThroughAWindowSmallerThanItsFilesWhereverTheRecordsWrap) {
    Files files;
    std::string stream;
    std::vector<size_t> starts;
    const size_t sizes[] = {0, 1, 4095, 4096, 4097, 9000, 70000, 3};
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const std::string name = "App\\file" + std::to_string(i);
        const std::string data = Noise(sizes[i], static_cast<unsigned>(i));
        starts.push_back(stream.size());
        stream += Record(name, data);
        files[std::wstring(name.begin(), name.end())] = data;
    }
    const size_t nameLength = 9;
    const std::string packed = Package(stream, static_cast<uint32_t>(stream.size()), 5, 4096);
    testing_support::TempDir temp;
    const std::wstring package = temp.path() + L"SetupPacket.7z";
    ASSERT_TRUE(testing_support::WriteWholeFile(package, packed));

    std::set<size_t> wrapsAt;  // offsets into a record's header and name where some window wrapped
    for (size_t slack = 0; slack < 70; ++slack) {
        const size_t window = 4096 + slack;
        SCOPED_TRACE(testing::Message() << "window " << window);
        for (size_t start : starts)
            for (size_t offset = 1; offset < kRecordHeaderSize + nameLength; ++offset)
                if ((start + offset) % window == 0) wrapsAt.insert(offset);
        const std::wstring out = temp.path() + L"out" + std::to_wstring(slack) + L"\\";
        DecodeProgress progress;
        PackageDecoder decoder;
        EXPECT_TRUE(DecodeInSmallWindow(package, out, slack, &progress, &decoder)) << decoder.error;
        EXPECT_TRUE(files == ReadTree(out)) << "the files are not the records, byte for byte";
        EXPECT_EQ(files.size(), decoder.recordsWritten);
        EXPECT_EQ(stream.size(), progress.decoded.load());
    }
    EXPECT_EQ(kRecordHeaderSize + nameLength - 1, wrapsAt.size()) << "some byte of a header or name never wrapped";
}

TEST(DecodePackage, AStreamFailingMidwayKeepsExactlyTheRecordsDecodedWholeBeforeIt) {
    Files files;
    std::vector<size_t> ends;
    const std::string whole = NoisePackage(12, 48 * 1024, &files, &ends, 4096);
    const std::string cut = whole.substr(0, whole.size() / 2);
    testing_support::TempDir temp;
    const std::wstring package = temp.path() + L"SetupPacket.7z";
    ASSERT_TRUE(testing_support::WriteWholeFile(package, cut));
    const std::wstring out = temp.path() + L"out\\";

    for (const size_t slack : {size_t{0}, size_t{100000}, kRingSlackBytes}) {
        SCOPED_TRACE(testing::Message() << "slack " << slack);
        DecodeProgress progress;
        PackageDecoder decoder;
        EXPECT_FALSE(DecodeInSmallWindow(package, out, slack, &progress, &decoder));
        EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), decoder.error);

        const size_t decoded = progress.decoded.load();
        EXPECT_EQ(ends.back(), progress.total.load());
        const size_t wholeRecords = std::upper_bound(ends.begin(), ends.end(), decoded) - ends.begin();
        EXPECT_GE(wholeRecords, 4u) << "decoded " << decoded;
        EXPECT_LT(wholeRecords, ends.size());
        EXPECT_NE(decoded, ends[wholeRecords - 1]) << "the stream breaks inside a record";
        const Files written = ReadTree(out);
        EXPECT_TRUE(written == Files(files.begin(), std::next(files.begin(), wholeRecords)))
            << "the files written are not the records decoded whole, byte for byte; " << written.size() << " files";
        EXPECT_EQ(wholeRecords, decoder.recordsWritten);
        testing_support::RemoveTree(out);
    }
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
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), decoder.error);
    EXPECT_EQ(0u, decoder.recordsWritten);
    EXPECT_TRUE(ReadTree(out).empty());
    EXPECT_LT(progress.decoded.load(), ends.back() / 2) << "the decoder went on after the writer failed";
    EXPECT_FALSE(decoder.mapping.view);
}

// A drive that fills up in the middle of the third file: the write fails with the system's
// reason, the decoder stops though its window is full, the half file is removed and the
// files before it stay.
TEST(DecodePackage, ADriveFillingUpRemovesTheHalfFileAndSaysWhy) {
    const std::wstring out = VYR_SMALL_DRIVE;
    ULARGE_INTEGER free, total;
    ASSERT_TRUE(GetDiskFreeSpaceExW(out.c_str(), &free, &total, nullptr));
    if (total.QuadPart > 1024 * 1024) GTEST_SKIP() << "no small drive mounted (mounting needs root)";
    Files files;
    std::vector<size_t> ends;
    const std::string whole = NoisePackage(6, 64 * 1024, &files, &ends, 4096);
    testing_support::TempDir temp;
    const std::wstring package = temp.path() + L"SetupPacket.7z";
    ASSERT_TRUE(testing_support::WriteWholeFile(package, whole));

    DecodeProgress progress;
    PackageDecoder decoder;
    EXPECT_FALSE(DecodeInSmallWindow(package, out, 0, &progress, &decoder));
    EXPECT_EQ(static_cast<DWORD>(ERROR_DISK_FULL), decoder.error);
    EXPECT_EQ(2u, decoder.recordsWritten);
    EXPECT_TRUE(ReadTree(out) == Files(files.begin(), std::next(files.begin(), 2)))
        << "not the first two files alone: " << ReadTree(out).size() << " files";
    EXPECT_LT(progress.decoded.load(), ends[3]) << "the decoder went on after the writer failed";
}

}  // namespace
