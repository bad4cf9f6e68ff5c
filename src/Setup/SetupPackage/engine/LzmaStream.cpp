#include "engine/LzmaStream.h"

#include <algorithm>
#include <cstdlib>

#include "LzmaDec.h"

namespace {

void* Allocate(void*, size_t size) { return std::malloc(size); }
void Release(void*, void* address) { std::free(address); }

ISzAlloc g_allocator = {Allocate, Release};

// The decoder's state and its probability tables; the window is the caller's buffer.
class LzmaDecoder {
public:
    LzmaDecoder() { LzmaDec_Construct(&state_); }
    ~LzmaDecoder() { LzmaDec_FreeProbs(&state_, &g_allocator); }
    LzmaDecoder(const LzmaDecoder&) = delete;
    LzmaDecoder& operator=(const LzmaDecoder&) = delete;

    bool Start(const uint8_t (&properties)[kLzmaPropertyCount], uint8_t* window, size_t windowSize) {
        if (LzmaDec_AllocateProbs(&state_, properties, kLzmaPropertyCount, &g_allocator) != SZ_OK) return false;
        state_.dic = window;
        state_.dicBufSize = windowSize;
        LzmaDec_Init(&state_);
        return true;
    }

    // Decodes up to `limit` bytes of the window from the rest of the source; false when the
    // stream fails, ends or runs out of input before that.
    bool DecodeTo(size_t limit, const uint8_t** source, size_t* sourceSize) {
        SizeT consumed = *sourceSize;
        ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
        const SRes result = LzmaDec_DecodeToDic(&state_, limit, *source, &consumed, LZMA_FINISH_ANY, &status);
        *source += consumed;
        *sourceSize -= consumed;
        return result == SZ_OK && state_.dicPos == limit;
    }

    size_t decoded() const { return state_.dicPos; }

private:
    CLzmaDec state_;
};

}  // namespace

bool DecodeLzmaStream(uint8_t* destination, size_t destinationSize, const uint8_t* source, size_t sourceSize,
                      const uint8_t (&properties)[kLzmaPropertyCount], DecodedStream& output) {
    LzmaDecoder decoder;
    bool decoding = decoder.Start(properties, destination, destinationSize);
    while (decoding && decoder.decoded() < destinationSize && !output.Stopped()) {
        const size_t sliceEnd = std::min(destinationSize, decoder.decoded() + kDecodeSliceBytes);
        decoding = decoder.DecodeTo(sliceEnd, &source, &sourceSize);
        output.Publish(decoder.decoded());
    }
    output.Finish();
    return decoding && decoder.decoded() == destinationSize;
}
