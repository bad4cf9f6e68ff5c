// Maps the pages of the buffer a package is being decoded into, ahead of the decoder. The
// decoder is what the whole install waits for; left alone it stops every 4 KiB for the system
// to map and zero a fresh page. Taken on a thread of their own, those faults cost the decoder
// nothing. Plain code: no windows.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/DecodedStream.h"

// Touches each page of `buffer` from where the decoder is, until the end of the buffer or
// until the decoder finishes or the walker stops. A touch is an atomic or-with-zero, which
// leaves the byte as it is even when the decoder writes it at that very moment, so touching
// needs no handoff with the decoder: whichever thread comes first maps the page.
void PrefaultAhead(uint8_t* buffer, size_t size, const DecodedStream& decoded);
