#include "engine/LzmaStream.h"

#include <cstdlib>

#include "LzmaDec.h"

namespace {

void* Allocate(void*, size_t size) { return std::malloc(size); }
void Release(void*, void* address) { std::free(address); }

ISzAlloc g_allocator = {Allocate, Release};

}  // namespace

bool DecodeLzmaStream(uint8_t* destination, size_t destinationSize, size_t* produced, const uint8_t* source,
                      size_t sourceSize, const uint8_t (&properties)[kLzmaPropertyCount]) {
    SizeT destinationLength = destinationSize;
    SizeT sourceLength = sourceSize;
    ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
    const SRes result = LzmaDecode(destination, &destinationLength, source, &sourceLength, properties,
                                   kLzmaPropertyCount, LZMA_FINISH_ANY, &status, &g_allocator);
    *produced = destinationLength;
    return result == SZ_OK && destinationLength == destinationSize;
}
