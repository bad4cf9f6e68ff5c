// Whole-buffer sends and receives on a connection's socket.
#pragma once

#include "socket/ConnectionInfo.h"

// Sends all `size` bytes: 1 when they went (or `size` is 0), 0 when the connection has
// no socket or a send failed (the connection is then marked broken). A connection that
// loses its socket between two sends (stopped, or broken) ends the call, so a stop waits
// for one blocked send at most, which the send time-out bounds.
int SendAll(ConnectionInfo& connection, int size, const char* data);

enum class ReceiveOutcome {
    Complete,  // all bytes arrived
    Idle,      // no byte arrived within the receive time-out
    Ended,     // the peer ended its sending (end of stream) or the connection failed
    Broken,    // stopped, marked broken, or quiet after part of the bytes
};

// Receives exactly `count` bytes. Between the bytes it watches the connection's socket,
// so that a connection marked broken or stopped ends the wait within a tenth of a second.
ReceiveOutcome ReceiveExactly(ConnectionInfo& connection, int count, char* destination);
