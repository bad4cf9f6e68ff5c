// The window thread's OLE holder against real COM, on a fresh thread: a second
// CoInitializeEx tells which apartment the thread is in.
#include <gtest/gtest.h>

#include <windows.h>

#include <process.h>

#include "win/Handles.h"
#include "win/OleApartment.h"

namespace {

struct Observed {
    HRESULT whileHeld = E_FAIL;  // CoInitializeEx(multithreaded) while the holder lives
    HRESULT afterward = E_FAIL;  // the same after the holder is gone
};

void RunOnFreshThread(unsigned(__stdcall* body)(void*), Observed* observed) {
    win::UniqueHandle thread(reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, body, observed, 0, nullptr)));
    ASSERT_TRUE(thread.valid());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.get(), 30000));
}

// Asks for the multithreaded apartment and leaves the thread as it was.
HRESULT TryMultithreaded() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(result)) CoUninitialize();
    return result;
}

unsigned __stdcall HoldOnUninitialisedThread(void* argument) {
    auto* observed = static_cast<Observed*>(argument);
    {
        const win::OleApartment apartment;
        observed->whileHeld = TryMultithreaded();
    }
    observed->afterward = TryMultithreaded();
    return 0;
}

TEST(OleApartment, HoldsTheThreadInASingleThreadedApartmentAndReleasesIt) {
    Observed observed;
    RunOnFreshThread(HoldOnUninitialisedThread, &observed);
    EXPECT_EQ(RPC_E_CHANGED_MODE, observed.whileHeld) << "not in a single-threaded apartment";
    EXPECT_EQ(S_OK, observed.afterward) << "COM still initialised after the holder";
}

}  // namespace
