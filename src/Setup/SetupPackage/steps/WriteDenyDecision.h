// Whether a directory's access-control entries forbid writing. Plain code over a list of
// (type, mask) pairs, apart from the security calls that read them.
#pragma once

#include <cstddef>
#include <cstdint>

struct AccessEntry {
    uint8_t type;   // ACCESS_ALLOWED_ACE_TYPE (0), ACCESS_DENIED_ACE_TYPE (1), ...
    uint32_t mask;  // access mask
};

// True when some deny entry carries all four object-specific write rights (write data,
// append data, write extended attributes, write attributes), or generic write or generic
// all, which map to them. Whom the entry names, its flags and allow entries are not looked at.
bool DeniesWrite(const AccessEntry* entries, size_t count);
