/*
 * Converts the wide host text to the thread's code page, then either parses it with inet_addr or
 * looks it up with gethostbyname. A lookup copies the first address it gets; Winsock must already
 * be started.
 */
#include <winsock2.h>

#include "socket/ResolveHostAddress.h"

#include <cstring>

#include "socket/HostLookup.h"

namespace {

std::string ToThreadCodePage(const std::wstring& text) {
    // Passing -1 as the length counts the terminating zero, so the first call, made without a
    // buffer, returns the size including it.
    const int size = ::WideCharToMultiByte(CP_THREAD_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string converted(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_THREAD_ACP, 0, text.c_str(), -1, &converted[0], size, nullptr, nullptr);
    // Drops the terminator the conversion wrote; for example, a size of 12 leaves 11 characters.
    converted.resize(static_cast<size_t>(size) - 1);
    return converted;
}

}  // namespace

bool ResolveHostAddress(const std::wstring& host, uint32_t* address) {
    const std::string text = ToThreadCodePage(host);
    // The kind of lookup is chosen from the wide text, not the converted one.
    if (ChooseHostLookup(host) == HostLookup::DottedAddress) {
        *address = ::inet_addr(text.c_str());
        return true;
    }
    const hostent* entry = ::gethostbyname(text.c_str());
    // A missing entry or an empty address list fails. Otherwise the first address's 4 bytes,
    // already in network byte order, are copied.
    if (entry == nullptr || entry->h_addr_list == nullptr || entry->h_addr_list[0] == nullptr) return false;
    std::memcpy(address, entry->h_addr_list[0], sizeof *address);
    return true;
}
