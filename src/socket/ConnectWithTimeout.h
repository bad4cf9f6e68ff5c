// Connects the connection record's socket to its address and port, waiting at most
// five seconds. On failure the socket is left to its owner to close.
#pragma once

#include "socket/ConnectionInfo.h"

bool ConnectWithTimeout(ConnectionInfo& connection);
