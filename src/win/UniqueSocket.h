// Owner of a Winsock socket, closed once by its owner. Include <winsock2.h> users only.
#pragma once

#include <winsock2.h>

#include "win/UniqueResource.h"

namespace win {

struct SocketTraits {
    using Value = SOCKET;
    static Value invalid() noexcept { return INVALID_SOCKET; }
    static void close(Value s) noexcept { ::closesocket(s); }
};

using UniqueSocket = UniqueResource<SocketTraits>;

}  // namespace win
