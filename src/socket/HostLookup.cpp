#include "socket/HostLookup.h"

// Any of the three suffixes found anywhere selects name lookup; for example, "a.com.x" matches.
// Every other text is treated as a dotted address.
HostLookup ChooseHostLookup(const std::wstring& host) {
    for (const wchar_t* suffix : {L".com", L".net", L".cn"}) {
        if (host.find(suffix) != std::wstring::npos) return HostLookup::ByName;
    }
    return HostLookup::DottedAddress;
}
