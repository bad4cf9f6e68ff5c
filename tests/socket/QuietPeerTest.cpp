// The 10-second receive time-out: a quiet connection stays usable, but a peer that goes
// quiet in the middle of a frame ends the connection, because the rest of the stream
// could no longer be cut into frames.
#include "SocketClientFixture.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using namespace testing_support;

constexpr unsigned kLongerThanTheTimeOutMs = 11000;

TEST(QuietPeer, IdleConnectionOutlivesTheTimeOutButAPartFrameEndsIt) {
    LoopbackServer idlePeer;
    LoopbackServer stallingPeer;
    CSocketMain idle;
    CSocketMain stalled;
    ASSERT_NO_FATAL_FAILURE(ConnectToServer(idle, idlePeer));
    ASSERT_NO_FATAL_FAILURE(ConnectToServer(stalled, stallingPeer));
    ASSERT_TRUE(stallingPeer.Send(Frame(7, "abc").substr(0, 5)));

    auto stalledReceive = std::async(std::launch::async, [&stalled] { return ReceiveWithin(stalled, 15000); });
    Sleep(kLongerThanTheTimeOutMs);
    ASSERT_TRUE(idlePeer.Send(Frame(4, "late")));
    const Received late = ReceiveWithin(idle);
    EXPECT_EQ(1, late.result) << "the idle connection broke";
    EXPECT_EQ("late", late.data);

    const Received cut = stalledReceive.get();
    EXPECT_FALSE(cut.timedOut) << "RecvMsg still waited after the peer stalled mid-frame";
    EXPECT_EQ(0, cut.result);
    EXPECT_EQ(kUntouchedType, cut.type);
    EXPECT_TRUE(stallingPeer.SeesEnd()) << "the stalled connection was not ended";
}

}  // namespace
