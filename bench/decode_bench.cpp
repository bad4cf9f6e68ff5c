// decode_bench PACKAGE: maps a package and decodes its stream into one buffer the way the
// installer does, its pages mapped ahead of the decoder, but writing nothing, and prints how
// long the decoding alone took.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <new>

#include "engine/JoinedThread.h"
#include "engine/LzmaStream.h"
#include "engine/PackageFileMapping.h"
#include "engine/PrefaultAhead.h"

int wmain(int argc, wchar_t** argv) {
    FileMapping mapping;
    if (argc != 2 || !MapPackageFile(argv[1], mapping) || mapping.size < kPackageHeaderSize) {
        std::wprintf(L"decode_bench: usage: decode_bench PACKAGE (a readable package file)\n");
        return 1;
    }
    const uint8_t* header = mapping.bytes();
    const uint32_t unpackedSize = ReadLe32(header);
    uint8_t properties[kLzmaPropertyCount];
    std::copy(header + 4, header + kPackageHeaderSize, properties);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[unpackedSize]);
    if (!buffer) return 1;

    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    DecodeProgress progress;
    DecodedStream stream(progress, unpackedSize);
    JoinedThread prefaulting([&] { PrefaultAhead(buffer.get(), unpackedSize, stream); });
    const bool decoded = DecodeLzmaStream(buffer.get(), unpackedSize, header + kPackageHeaderSize,
                                          mapping.size - kPackageHeaderSize, properties, stream);
    const size_t produced = progress.decoded.load();
    prefaulting.Join();
    QueryPerformanceCounter(&end);
    const double seconds = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    std::wprintf(L"decode_bench: %ls %zu bytes in %.3f s\n", decoded ? L"decoded" : L"FAILED after", produced, seconds);
    return decoded ? 0 : 1;
}
