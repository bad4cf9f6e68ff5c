/*
 * Runs one package decode from start to end. Decode maps the file, checks it, reads the header and
 * allocates the ring window. DecodeAndUnpack then starts DecodeLzmaStream on a JoinedThread while
 * UnpackEntries writes records on the calling thread; both share one DecodedStream over that
 * window. DecodeError folds both sides' results into one system error code. DecodePackage resets
 * the decoder's outcome fields, stores the error and releases the mapping on every path.
 */
#include "engine/PackageDecoder.h"

#include <cstring>
#include <memory>
#include <new>

#include "engine/DecodedStream.h"
#include "engine/JoinedThread.h"
#include "engine/LzmaStream.h"
#include "engine/StreamInRing.h"
#include "engine/UnpackEntries.h"

namespace {

// One error for the whole decode. The writer's own reason comes first (a file that could
// not be written explains why the decoder stopped); then the decoder's, since a stream that
// broke explains why a record came out short; then the walk's.
DWORD DecodeError(DecodeResult decoded, const MappedFileInput& input, const UnpackOutcome& unpacked) {
    // A refused walk outranks any decoder result.
    if (unpacked.walk == RecordWalkResult::Refused) return unpacked.error;
    switch (decoded) {
        case DecodeResult::Complete:
        // Stopped means the writer ended the decode, so the writer's error explains it.
        case DecodeResult::Stopped: return unpacked.error;
        case DecodeResult::NoMemory: return ERROR_NOT_ENOUGH_MEMORY;
        case DecodeResult::InputFailed: return input.error();
        case DecodeResult::BrokenStream: break;
    }
    return ERROR_INVALID_DATA;
}

// Decodes on a second thread while the calling thread writes the records, and waits for both.
DWORD DecodeAndUnpack(PackageDecoder& decoder, const RingWindow& window, uint32_t unpackedSize,
                      const wchar_t* outputDir) {
    DecodeProgress ownProgress;
    // Without a caller's progress, a local one serves, so the stream always has somewhere to
    // publish.
    DecodedStream stream(decoder.progress ? *decoder.progress : ownProgress, unpackedSize, window.size);
    MappedFileInput input(decoder.mapping, kPackageHeaderSize);
    // Stays Stopped if the thread never assigns it.
    DecodeResult decoded = DecodeResult::Stopped;
    JoinedThread decoding([&] { decoded = DecodeLzmaStream(window, decoder.properties, input, stream); });
    // No thread started, so the stream and input go out of scope unused.
    if (!decoding.started()) return ERROR_NOT_ENOUGH_MEMORY;
    StreamInRing bytes(stream, window);
    const UnpackOutcome unpacked = UnpackEntries(bytes, outputDir, decoder.record);
    // The stream is stopped after the writer returns, so a decoder waiting for room is released
    // before the join. `decoded` is read only after the join.
    stream.Stop();
    decoding.Join();
    decoder.recordsWritten = unpacked.recordsWritten;
    decoder.failedRecord = unpacked.failedRecord;
    if (decoded == DecodeResult::Complete && unpacked.complete()) return ERROR_SUCCESS;
    return DecodeError(decoded, input, unpacked);
}

DWORD Decode(const wchar_t* packagePath, PackageDecoder& decoder, const wchar_t* outputDir) {
    // The count must equal the fixed array's size, because exactly that many property bytes are
    // copied into it.
    if (!packagePath || !outputDir || decoder.propertyCount != kLzmaPropertyCount) return ERROR_INVALID_PARAMETER;
    FileMapping& mapping = decoder.mapping;
    const DWORD mapped = MapPackageFile(packagePath, mapping);
    if (mapped != ERROR_SUCCESS) return mapped;
    decoder.packageBytes = mapping.size;
    decoder.check = CheckPackage(mapping.size, kPackageViewBytes,
                                 [&mapping](uint32_t at, uint32_t length) { return ViewBytes(mapping, at, length); },
                                 decoder.expectedCheck ? &*decoder.expectedCheck : nullptr);
    // A damaged package fails before the header is read or anything is written; NotChecked carries
    // on.
    if (decoder.check.state == CheckState::Damaged) return ERROR_CRC;
    const uint8_t* header = ViewBytes(mapping, 0, kPackageHeaderSize);
    if (!header) return ERROR_INVALID_DATA;
    const uint32_t unpackedSize = ReadLe32(header);
    std::memcpy(decoder.properties, header + 4, kLzmaPropertyCount);
    // The header holds the unpacked size, then the LZMA properties after its first 4 bytes.
    if (unpackedSize == 0) return ERROR_INVALID_DATA;
    RingWindow window;
    window.size = RingSizeFor(DictionarySize(decoder.properties), unpackedSize, decoder.windowSlack);
    // nothrow new turns a window too large to allocate into an error code instead of an exception.
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[window.size]);
    if (!bytes) return ERROR_NOT_ENOUGH_MEMORY;
    window.bytes = bytes.get();
    return DecodeAndUnpack(decoder, window, unpackedSize, outputDir);
}

}  // namespace

bool DecodePackage(const wchar_t* packagePath, PackageDecoder& decoder, const wchar_t* outputDir) {
    decoder.recordsWritten = 0;
    decoder.failedRecord.clear();
    decoder.error = Decode(packagePath, decoder, outputDir);
    // Released on every outcome, including each early return inside Decode.
    decoder.mapping.Release();
    return decoder.error == ERROR_SUCCESS;
}
