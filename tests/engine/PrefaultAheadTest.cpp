// Mapping the decoding buffer's pages ahead of the decoder: no byte changes, no touch lands
// outside the buffer, behind the decoder or after the handoff has ended. Buffers sit against
// pages that may not be touched, so a wrong touch ends the test with an access violation.
#include <windows.h>

#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/DecodedStream.h"
#include "engine/PrefaultAhead.h"

namespace {

constexpr size_t kPage = 4096;

// `pages` pages of fresh memory, released at the end of the test.
class Pages {
public:
    explicit Pages(size_t pages)
        : base_(static_cast<uint8_t*>(VirtualAlloc(nullptr, pages * kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))) {}
    ~Pages() { VirtualFree(base_, 0, MEM_RELEASE); }
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    uint8_t* at(size_t offset) const { return base_ + offset; }
    // Any access to pages [first, first + count) faults from now on.
    void Forbid(size_t first, size_t count) {
        DWORD previous = 0;
        ASSERT_TRUE(VirtualProtect(at(first * kPage), count * kPage, PAGE_NOACCESS, &previous));
    }

private:
    uint8_t* base_;
};

TEST(PrefaultAhead, LeavesEveryByteOfTheBufferAsItIsAndNothingPastItsEnd) {
    // Each buffer ends where a forbidden page begins, so it starts where its size puts it.
    struct Row {
        const char* name;
        size_t size;
    };
    const Row rows[] = {
        {"one byte, at the end of its page", 1},
        {"one whole page", kPage},
        {"a page and one byte, from the last byte of a page", kPage + 1},
        {"three pages and a few bytes, from mid-page", 3 * kPage + 5},
    };
    std::mt19937 random(7);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t pages = (row.size + kPage - 1) / kPage;
        Pages memory(pages + 1);
        memory.Forbid(pages, 1);
        uint8_t* buffer = memory.at(pages * kPage - row.size);
        // Bytes the decoder has written but not yet published: the touches race it here.
        std::vector<uint8_t> written(row.size);
        for (uint8_t& byte : written) byte = static_cast<uint8_t>(random() | 1);
        std::copy(written.begin(), written.end(), buffer);

        DecodeProgress progress;
        DecodedStream stream(progress, row.size);
        PrefaultAhead(buffer, row.size, stream);
        EXPECT_TRUE(std::equal(written.begin(), written.end(), buffer));
    }
}

TEST(PrefaultAhead, TouchesNothingTheDecoderHasPassed) {
    struct Row {
        const char* name;
        size_t pages;
        size_t decoded;
        size_t forbidden;  // pages from the first on that must not be touched
    };
    const Row rows[] = {
        {"half-way into the fourth of six pages", 6, 3 * kPage + 10, 3},
        {"all of two pages, still publishing", 2, 2 * kPage, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pages memory(row.forbidden > row.pages ? row.forbidden : row.pages);
        memory.Forbid(0, row.forbidden);
        DecodeProgress progress;
        DecodedStream stream(progress, row.pages * kPage);
        stream.Publish(row.decoded);
        PrefaultAhead(memory.at(0), row.pages * kPage, stream);
    }
}

TEST(PrefaultAhead, TouchesNothingOnceEitherSideHasEnded) {
    for (const bool decoderFinished : {true, false}) {
        SCOPED_TRACE(decoderFinished ? "the decoder finished" : "the walker stopped");
        Pages memory(4);
        memory.Forbid(0, 4);
        DecodeProgress progress;
        DecodedStream stream(progress, 4 * kPage);
        if (decoderFinished)
            stream.Finish();
        else
            stream.Stop();
        PrefaultAhead(memory.at(0), 4 * kPage, stream);
    }
}

}  // namespace
