// The decoded stream as the record walk reads it while it is being decoded into a ring
// window: reads wait for the decoder, releases let it reuse the window. Plain code: no
// windows.h.
#pragma once

#include "engine/DecodedStream.h"
#include "engine/PackageRecords.h"
#include "engine/RingWindow.h"

class StreamInRing : public StreamBytes {
public:
    StreamInRing(DecodedStream& decoded, const RingWindow& window) : decoded_(decoded), window_(window) {}
    size_t declaredSize() const override { return decoded_.total(); }
    size_t Reach(size_t wanted) override { return decoded_.WaitFor(wanted); }
    const uint8_t* Run(size_t position, size_t end, size_t* length) const override {
        *length = window_.RunFrom(position, end);
        return window_.At(position);
    }
    void Release(size_t position) override { decoded_.Release(position); }
    size_t reachAhead() const override { return window_.size; }

private:
    DecodedStream& decoded_;
    const RingWindow& window_;
};
