#include "engine/PackageDecoder.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <new>

#include "engine/DecodedStream.h"
#include "engine/JoinedThread.h"
#include "engine/LzmaStream.h"
#include "engine/PrefaultAhead.h"
#include "engine/UnpackEntries.h"

namespace {

// Decodes on a second thread while the calling thread writes the records, and waits for
// both; a third maps the buffer's pages ahead of the decoder when it can start. The writer's
// last error is the thread's afterwards (joining may change it); a broken stream leaves
// ERROR_INVALID_DATA.
bool DecodeAndUnpack(PackageDecoder& decoder, uint8_t* buffer, uint32_t unpackedSize, const wchar_t* outputDir) {
    DecodeProgress ownProgress;
    DecodedStream stream(decoder.progress ? *decoder.progress : ownProgress, unpackedSize);
    const uint8_t* source = decoder.mapping.bytes() + kPackageHeaderSize;
    const size_t sourceSize = decoder.mapping.size - kPackageHeaderSize;
    bool decoded = false;
    JoinedThread prefaulting([&] { PrefaultAhead(buffer, unpackedSize, stream); });
    JoinedThread decoding([&] {
        decoded = DecodeLzmaStream(buffer, unpackedSize, source, sourceSize, decoder.properties, stream);
    });
    if (!decoding.started()) {
        stream.Stop();
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    const bool unpacked =
        UnpackEntries(stream, buffer, outputDir, &decoder.recordsWritten, &decoder.failedRecord, decoder.record);
    const DWORD writeError = GetLastError();
    decoding.Join();
    prefaulting.Join();
    // A broken stream is named as such unless the writer failed with a reason of its own.
    const bool broken = !(decoded && unpacked) && (unpacked || writeError == ERROR_SUCCESS);
    SetLastError(broken ? ERROR_INVALID_DATA : writeError);
    return decoded && unpacked;
}

}  // namespace

bool DecodePackage(const wchar_t* packagePath, PackageDecoder& decoder, const wchar_t* outputDir) {
    decoder.failedRecord.clear();
    if (!packagePath || !outputDir || decoder.propertyCount != kLzmaPropertyCount) return false;
    FileMapping& mapping = decoder.mapping;
    if (!MapPackageFile(packagePath, mapping)) return false;
    decoder.packageBytes = mapping.size;
    decoder.check = CheckPackage(mapping.bytes(), mapping.size,
                                 decoder.expectedCheck ? &*decoder.expectedCheck : nullptr);
    if (decoder.check.state == CheckState::Damaged) {
        mapping.Release();
        SetLastError(ERROR_CRC);
        return false;
    }
    if (mapping.size < kPackageHeaderSize) {
        mapping.Release();
        SetLastError(ERROR_INVALID_DATA);
        return false;
    }

    const uint8_t* header = mapping.bytes();
    const uint32_t unpackedSize = ReadLe32(header);
    std::memcpy(decoder.properties, header + 4, kLzmaPropertyCount);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[unpackedSize]);
    if (!buffer) {
        mapping.Release();
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    const bool unpacked = DecodeAndUnpack(decoder, buffer.get(), unpackedSize, outputDir);
    mapping.Release();
    return unpacked;
}
