// How a host text becomes an IPv4 address: texts that name a host under one of three
// suffixes are looked up by name, every other text is taken as a dotted address.
#pragma once

#include <string>

enum class HostLookup {
    ByName,         // contains ".com", ".net" or ".cn" (case-sensitive, anywhere)
    DottedAddress,  // anything else, parsed as a dotted IPv4 address
};

HostLookup ChooseHostLookup(const std::wstring& host);
