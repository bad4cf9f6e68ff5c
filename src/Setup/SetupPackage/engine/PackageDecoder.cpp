#include "engine/PackageDecoder.h"

#include <cstring>
#include <memory>
#include <new>

#include "engine/LzmaStream.h"
#include "engine/UnpackEntries.h"

bool DecodePackage(const wchar_t* packagePath, PackageDecoder& decoder, const wchar_t* outputDir) {
    if (!packagePath || !outputDir || decoder.propertyCount != kLzmaPropertyCount) return false;
    FileMapping& mapping = decoder.mapping;
    if (!MapPackageFile(packagePath, mapping)) return false;
    decoder.packageBytes = mapping.size;
    if (mapping.size < kPackageHeaderSize) {
        mapping.Release();
        return false;
    }

    const uint8_t* header = mapping.bytes();
    const uint32_t unpackedSize = ReadLe32(header);
    std::memcpy(decoder.properties, header + 4, kLzmaPropertyCount);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[unpackedSize]);
    if (!buffer) {
        mapping.Release();
        return false;
    }

    size_t produced = 0;
    const bool decoded = DecodeLzmaStream(buffer.get(), unpackedSize, &produced, header + kPackageHeaderSize,
                                          mapping.size - kPackageHeaderSize, decoder.properties);
    const bool unpacked = UnpackEntries(produced, buffer.get(), outputDir, &decoder.recordsWritten);
    mapping.Release();
    return decoded && unpacked;
}
