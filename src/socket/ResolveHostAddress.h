// Turns a host text into an IPv4 address (network byte order). Winsock must be started.
#pragma once

#include <cstdint>
#include <string>

// False only when a name lookup fails; a dotted text is always taken as it parses
// (an unparsable one gives the all-ones address, to which connecting fails).
bool ResolveHostAddress(const std::wstring& host, uint32_t* address);
