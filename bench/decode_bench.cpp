// decode_bench PACKAGE: decodes a package's stream through the ring window the way the
// installer does, reading the package through bounded views, with a writer that releases
// every slice at once and writes nothing, and prints how long the decoding alone took; then
// how long the package's check (its trailer's XXH3-64 value) takes, read the same way.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <new>

#include "engine/JoinedThread.h"
#include "engine/LzmaStream.h"
#include "engine/PackageCheck.h"
#include "engine/PackageFileMapping.h"

namespace {

// Follows the decoder to the end, releasing each slice as it is published.
void ReleaseAsDecoded(DecodedStream& stream) {
    for (size_t at = 0; at < stream.total();) {
        const size_t decoded = stream.WaitFor(at + 1);
        if (decoded <= at) return;
        at = decoded;
        stream.Release(at);
    }
}

double SecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

void TimeCheck(FileMapping& mapping) {
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    const auto read = [&mapping](uint32_t at, uint32_t length) { return ViewBytes(mapping, at, length); };
    const PackageCheckResult check = CheckPackage(mapping.size, kPackageViewBytes, read, nullptr);
    const wchar_t* state = check.state == CheckState::Intact    ? L"intact"
                           : check.state == CheckState::Damaged ? L"DAMAGED"
                                                                : L"not checked";
    std::wprintf(L"decode_bench: check %ls, %u bytes in %.3f s\n", state, mapping.size, SecondsSince(start));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    FileMapping mapping;
    if (argc != 2 || MapPackageFile(argv[1], mapping) != ERROR_SUCCESS || mapping.size < kPackageHeaderSize) {
        std::wprintf(L"decode_bench: usage: decode_bench PACKAGE (a readable package file)\n");
        return 1;
    }
    const uint8_t* header = mapping.bytes();
    const uint32_t unpackedSize = ReadLe32(header);
    uint8_t properties[kLzmaPropertyCount];
    std::copy(header + 4, header + kPackageHeaderSize, properties);
    RingWindow window;
    window.size = RingSizeFor(DictionarySize(properties), unpackedSize);
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[window.size]);
    if (!bytes) return 1;
    window.bytes = bytes.get();

    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    DecodeProgress progress;
    DecodedStream stream(progress, unpackedSize, window.size);
    MappedFileInput input(mapping, kPackageHeaderSize);
    JoinedThread releasing([&] { ReleaseAsDecoded(stream); });
    const bool decoded = DecodeLzmaStream(window, properties, input, stream) == DecodeResult::Complete;
    const size_t produced = progress.decoded.load();
    releasing.Join();
    const double seconds = SecondsSince(start);
    std::wprintf(L"decode_bench: %ls %zu bytes in %.3f s\n", decoded ? L"decoded" : L"FAILED after", produced, seconds);
    TimeCheck(mapping);
    return decoded ? 0 : 1;
}
