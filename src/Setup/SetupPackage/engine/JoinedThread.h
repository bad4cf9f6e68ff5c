// A thread that is joined when its owner goes out of scope, so no exit path can leave it
// running over the owner's locals. Plain code: no windows.h.
#pragma once

#include <system_error>
#include <thread>
#include <utility>

class JoinedThread {
public:
    // Runs `work` on a new thread; the holder stays empty when the thread can't be started.
    template <typename Work>
    explicit JoinedThread(Work&& work) {
        try {
            thread_ = std::thread(std::forward<Work>(work));
        } catch (const std::system_error&) {
        }
    }
    ~JoinedThread() { Join(); }
    JoinedThread(const JoinedThread&) = delete;
    JoinedThread& operator=(const JoinedThread&) = delete;

    bool started() const { return thread_.joinable(); }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};
