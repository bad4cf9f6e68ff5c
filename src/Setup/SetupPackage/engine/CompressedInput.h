// The package's compressed stream as the decoder reads it: in pieces, each valid until the
// next is asked for. Plain code: no windows.h.
#pragma once

#include <cstddef>
#include <cstdint>

struct InputPiece {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
};

class CompressedInput {
public:
    virtual ~CompressedInput() = default;
    // The stream's bytes from where the last piece ended; an empty piece at the end of the
    // stream, or when it can't be read (then failed() is true).
    virtual InputPiece Next() = 0;
    virtual bool failed() const = 0;
};

// A stream that is all in memory: one piece.
class InputInMemory : public CompressedInput {
public:
    InputInMemory(const uint8_t* bytes, size_t size) : piece_{bytes, size} {}
    InputPiece Next() override {
        const InputPiece next = piece_;
        piece_ = {};
        return next;
    }
    bool failed() const override { return false; }

private:
    InputPiece piece_;
};
