// One cycle of the receive worker: reads one frame from the connection and queues its
// body with its type.
#pragma once

#include "socket/ConnectionInfo.h"
#include "socket/MsgQueue.h"

// A frame whose body would not fit a packet is read past and dropped, so the stream
// stays in step. When no more frames can come, the queue is woken, so that nobody waits
// for records that cannot come: at the end of the peer's stream (or a failed receive)
// only receiving ends and sending goes on; a stall inside a frame or a stop marks the
// whole connection broken.
void ReceiveFrame(ConnectionInfo& connection, MsgQueue& queue);
