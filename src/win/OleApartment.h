// Holds the calling thread in a single-threaded apartment with OLE started (what the shell's
// folder picker and shell execute requests expect of a window's thread) for the holder's
// lifetime. Only an initialisation that succeeded is undone.
#pragma once

#include <ole2.h>

namespace win {

class OleApartment {
public:
    OleApartment() noexcept : initialized_(SUCCEEDED(::OleInitialize(nullptr))) {}
    ~OleApartment() {
        if (initialized_) ::OleUninitialize();
    }
    OleApartment(const OleApartment&) = delete;
    OleApartment& operator=(const OleApartment&) = delete;

private:
    bool initialized_;
};

}  // namespace win
