// decode_bench PACKAGE: decodes a package's stream through the ring window the way the
// installer does, reading the package through bounded views, with a writer that releases
// every slice at once and writes nothing, and prints how long the decoding alone took.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <new>

#include "engine/JoinedThread.h"
#include "engine/LzmaStream.h"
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

    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    DecodeProgress progress;
    DecodedStream stream(progress, unpackedSize, window.size);
    MappedFileInput input(mapping, kPackageHeaderSize);
    JoinedThread releasing([&] { ReleaseAsDecoded(stream); });
    const bool decoded = DecodeLzmaStream(window, properties, input, stream) == DecodeResult::Complete;
    const size_t produced = progress.decoded.load();
    releasing.Join();
    QueryPerformanceCounter(&end);
    const double seconds = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    std::wprintf(L"decode_bench: %ls %zu bytes in %.3f s\n", decoded ? L"decoded" : L"FAILED after", produced, seconds);
    return decoded ? 0 : 1;
}
