// The bounded record queue: its 512-record bound, its order across the ring's end, and
// how wake-ups and destruction release takers that wait.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <future>
#include <memory>
#include <vector>

#include "socket/MsgQueue.h"

namespace {

// The type given to records that a take should leave alone; TakeLater also reports a released take
// as this value.
constexpr uint32_t kUntouched = 0xdeadbeef;

// The type number is copied into the first 4 data bytes too, so a taken record's data can be
// checked against its type; size 4 matches those copied bytes.
std::unique_ptr<MsgRecord> RecordOfType(uint32_t type) {
    auto record = std::make_unique<MsgRecord>();
    record->type = type;
    record->size = 4;
    std::memcpy(record->data, &type, sizeof type);
    return record;
}

// Waits until `count` callers are inside Take.
bool AwaitTakers(const MsgQueue& queue, int count) {
    // Polls the queue's takers counter every millisecond for up to 5000 tries, about 5 s, and
    // returns whether the count was reached, so a caller can assert instead of hanging.
    for (int i = 0; i < 5000 && queue.takers.load() != count; ++i) Sleep(1);
    return queue.takers.load() == count;
}

// Takes on another thread; the result is the type taken, or kUntouched when released.
std::future<uint32_t> TakeLater(MsgQueue& queue) {
    // std::launch::async forces a real thread, so a Take that blocks does not block the test.
    return std::async(std::launch::async, [&queue] {
        auto record = RecordOfType(kUntouched);
        // On false the result is kUntouched whatever the record holds, so only a successful take
        // reports a type.
        const bool taken = queue.Take(*record);
        return taken ? record->type : kUntouched;
    });
}

TEST(MsgQueue, HoldsAtMost512RecordsAndGivesThemBackInOrderAcrossTheRingsEnd) {
    auto queue = std::make_unique<MsgQueue>();
    auto taken = RecordOfType(kUntouched);
    for (uint32_t round = 0; round < 3; ++round) {
        // ASSERT ends the test at the first refused Put, naming the round and the index.
        for (uint32_t i = 0; i < 512; ++i) ASSERT_TRUE(queue->Put(*RecordOfType(i))) << "round " << round << " put " << i;
        // Type 512 would turn up as an extra record in the drain if this 513th put had been
        // stored.
        EXPECT_FALSE(queue->Put(*RecordOfType(512))) << "round " << round << ": the 513th was stored";
        EXPECT_EQ(512, queue->Count()) << "round " << round;
        // Every round still drains all 512 records; the split only decides how many of them also
        // have their data bytes checked: 300 in rounds 0 and 1, all 512 in round 2.
        const uint32_t takeCount = round == 2 ? 512 : 300;  // leaves the ring's ends in different slots
        for (uint32_t i = 0; i < takeCount; ++i) {
            ASSERT_TRUE(queue->Take(*taken));
            ASSERT_EQ(i, taken->type) << "round " << round;
            // Checks that the first 4 data bytes equal the index, so the data travels with its
            // type.
            ASSERT_EQ(0, std::memcmp(taken->data, &i, sizeof i)) << "round " << round << " record " << i;
        }
        for (uint32_t i = takeCount; i < 512; ++i) {
            ASSERT_TRUE(queue->Take(*taken));
            ASSERT_EQ(i, taken->type) << "round " << round;
        }
        // Each round must leave the queue empty, so the next round refills it from wherever the
        // previous round left off.
        EXPECT_EQ(0, queue->Count());
    }
}

TEST(MsgQueue, WakeUpEndsEmptyTakesButQueuedRecordsComeFirstUntilArmedAgain) {
    auto queue = std::make_unique<MsgQueue>();
    auto waiting = TakeLater(*queue);
    // The Take must already be blocked when Wake comes; otherwise Wake could run first and the
    // test would check another order.
    ASSERT_TRUE(AwaitTakers(*queue, 1));
    queue->Wake();
    // get() blocks until the thread returns, so a Wake that failed to release the take hangs the
    // test here.
    EXPECT_EQ(kUntouched, waiting.get()) << "a waiting take was not released";

    ASSERT_TRUE(queue->Put(*RecordOfType(1)));
    ASSERT_TRUE(queue->Put(*RecordOfType(2)));
    auto record = RecordOfType(kUntouched);
    // After Wake, records put later are still taken in order; Take fails at once only when the
    // queue is empty.
    EXPECT_TRUE(queue->Take(*record));
    EXPECT_EQ(1u, record->type);
    EXPECT_TRUE(queue->Take(*record));
    EXPECT_EQ(2u, record->type);
    record->type = kUntouched;
    EXPECT_FALSE(queue->Take(*record)) << "woken and empty";
    // A failed Take must leave the caller's record as it was.
    EXPECT_EQ(kUntouched, record->type) << "a released take stored a record";

    // Arm undoes Wake: a Take on an empty queue waits again.
    queue->Arm();
    auto armed = TakeLater(*queue);
    ASSERT_TRUE(AwaitTakers(*queue, 1));
    // Still waiting after 200 ms shows the armed take blocks; the put of type 3 below must release
    // it with that record.
    EXPECT_EQ(std::future_status::timeout, armed.wait_for(std::chrono::milliseconds(200)))
        << "an armed queue did not wait";
    ASSERT_TRUE(queue->Put(*RecordOfType(3)));
    EXPECT_EQ(3u, armed.get());
}

TEST(MsgQueue, DestructionReleasesEveryWaitingTakeAndEveryRecord) {
    // The 20 rounds repeat each destruction so that a timing-dependent release is likely to show.
    for (int round = 0; round < 20; ++round) {
        auto queue = std::make_unique<MsgQueue>();
        std::vector<std::future<uint32_t>> takers;
        for (int i = 0; i < 3; ++i) takers.push_back(TakeLater(*queue));
        ASSERT_TRUE(AwaitTakers(*queue, 3)) << "round " << round;
        // The queue is destroyed while three threads are inside Take, and each of them must come
        // back with nothing taken.
        queue.reset();
        for (auto& taker : takers) EXPECT_EQ(kUntouched, taker.get()) << "round " << round;

        auto full = std::make_unique<MsgQueue>();
        // Put results are not checked; this queue is destroyed at the end of each round with all
        // 512 slots filled.
        for (uint32_t i = 0; i < 512; ++i) full->Put(*RecordOfType(i));
    }
}

}  // namespace
