// An exclusive lock and a condition variable on the system's slim primitives (Vista and
// later). Neither holds a resource, so neither has anything to release. Waking a waiter
// costs the waking thread little: through the C++ runtime's condition variable of this
// toolchain, each wake cost the decoding thread 0.3 to 0.9 ms under Wine.
#pragma once

#include <windows.h>

#include <mutex>

namespace win {

// Usable with std::lock_guard and std::unique_lock.
class SlimLock {
public:
    SlimLock() = default;
    SlimLock(const SlimLock&) = delete;
    SlimLock& operator=(const SlimLock&) = delete;

    void lock() noexcept { ::AcquireSRWLockExclusive(&lock_); }
    void unlock() noexcept { ::ReleaseSRWLockExclusive(&lock_); }

private:
    friend class SlimConditionVariable;
    SRWLOCK lock_ = SRWLOCK_INIT;
};

class SlimConditionVariable {
public:
    SlimConditionVariable() = default;
    SlimConditionVariable(const SlimConditionVariable&) = delete;
    SlimConditionVariable& operator=(const SlimConditionVariable&) = delete;

    // Releases the held lock while it waits and holds it again when woken; a wake may come
    // without a notify, so callers wait in a loop over their condition.
    void wait(std::unique_lock<SlimLock>& held) noexcept {
        ::SleepConditionVariableSRW(&variable_, &held.mutex()->lock_, INFINITE, 0);
    }
    void notify_one() noexcept { ::WakeConditionVariable(&variable_); }

private:
    CONDITION_VARIABLE variable_ = CONDITION_VARIABLE_INIT;
};

}  // namespace win
