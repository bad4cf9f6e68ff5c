// One cycle of the receive worker: reads one frame from the connection and queues its
// body with its type.
#pragma once

#include "socket/ConnectionInfo.h"
#include "socket/MsgQueue.h"

// A frame whose body would not fit a packet is read past and dropped, so the stream
// stays in step. When the connection is broken (or was already) it is marked so and
// the queue is woken, so that nobody waits for records that cannot come.
void ReceiveFrame(ConnectionInfo& connection, MsgQueue& queue);
