#include "engine/LzmaStream.h"

#include <algorithm>
#include <cstdlib>

#include "LzmaDec.h"

namespace {

void* Allocate(ISzAllocPtr, size_t size) { return std::malloc(size); }
void Release(ISzAllocPtr, void* address) { std::free(address); }

const ISzAlloc g_allocator = {Allocate, Release};

// The decoder's state and its probability tables; the window is the caller's ring.
class LzmaDecoder {
public:
    LzmaDecoder() { LzmaDec_Construct(&state_); }
    ~LzmaDecoder() { LzmaDec_FreeProbs(&state_, &g_allocator); }
    LzmaDecoder(const LzmaDecoder&) = delete;
    LzmaDecoder& operator=(const LzmaDecoder&) = delete;

    DecodeResult Start(const uint8_t (&properties)[kLzmaPropertyCount], const RingWindow& window) {
        const SRes result = LzmaDec_AllocateProbs(&state_, properties, kLzmaPropertyCount, &g_allocator);
        if (result != SZ_OK) return result == SZ_ERROR_MEM ? DecodeResult::NoMemory : DecodeResult::BrokenStream;
        state_.dic = window.bytes;
        state_.dicBufSize = window.size;
        LzmaDec_Init(&state_);
        return DecodeResult::Complete;
    }

    // Decodes up to `count` bytes at the window's current slot, not past the window's end,
    // from the rest of `input`; how many it produced, or nothing when the stream fails.
    bool Decode(size_t count, InputPiece* input, size_t* produced) {
        if (state_.dicPos == state_.dicBufSize) state_.dicPos = 0;
        const size_t start = state_.dicPos;
        const size_t limit = start + std::min(count, state_.dicBufSize - start);
        SizeT consumed = input->size;
        ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
        const SRes result = LzmaDec_DecodeToDic(&state_, limit, input->bytes, &consumed, LZMA_FINISH_ANY, &status);
        input->bytes += consumed;
        input->size -= consumed;
        *produced = state_.dicPos - start;
        // No progress at all: the input is spent, or the stream ended with its marker.
        return result == SZ_OK && (*produced > 0 || consumed > 0);
    }

private:
    CLzmaDec state_;
};

DecodeResult DecodeInto(LzmaDecoder& decoder, CompressedInput& input, DecodedStream& output) {
    InputPiece piece;
    for (size_t decoded = 0; decoded < output.total();) {
        const size_t limit = std::min({output.total(), decoded + kDecodeSliceBytes, output.WaitForRoom(decoded)});
        if (limit == decoded) return DecodeResult::Stopped;
        if (piece.size == 0) piece = input.Next();
        if (piece.size == 0 && input.failed()) return DecodeResult::InputFailed;
        size_t produced = 0;
        if (!decoder.Decode(limit - decoded, &piece, &produced)) return DecodeResult::BrokenStream;
        decoded += produced;
        output.Publish(decoded);
    }
    return DecodeResult::Complete;
}

}  // namespace

DecodeResult DecodeLzmaStream(const RingWindow& window, const uint8_t (&properties)[kLzmaPropertyCount],
                              CompressedInput& input, DecodedStream& output) {
    LzmaDecoder decoder;
    DecodeResult result = decoder.Start(properties, window);
    if (result == DecodeResult::Complete) result = DecodeInto(decoder, input, output);
    output.Finish();
    return result;
}
