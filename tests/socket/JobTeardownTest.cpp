// The install job owns an optional messaging client; destroying the job ends the client's
// connection and its workers.
#include <gtest/gtest.h>

#include "SocketClientFixture.h"
#include "engine/DUduzoLogic.h"

using namespace testing_support;

TEST(JobTeardown, DestroyingTheJobEndsItsMessagingClientsConnection) {
    LoopbackServer server;
    DUduzoLogic* job = DUduzoLogic::GetInstance();
    job->messagingClient = std::make_unique<CSocketMain>();
    ASSERT_NO_FATAL_FAILURE(ConnectToServer(*job->messagingClient, server));
    const int threadsWithClient = ThreadsInProcess();

    DUduzoLogic::DestroyInstance();

    EXPECT_TRUE(server.SeesEnd()) << "the connection outlived the job";
    EXPECT_EQ(threadsWithClient - 2, ThreadsInProcess()) << "the client's two workers outlived the job";
}
