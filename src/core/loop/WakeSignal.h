#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// Lets the render thread wait between idle passes until the user-interface thread has work for it
// (a command queued, a switch turned, the work area resized, the window closing) instead of
// polling. A wake that comes while nobody waits is kept for the next wait, so none is lost between
// the end of a synchronized step and the start of the wait.
//
// Threads: Wake from any thread; Wait from one thread (the render thread).
class TWakeSignal {
public:
    TWakeSignal() = default;
    TWakeSignal(const TWakeSignal&) = delete;
    TWakeSignal& operator=(const TWakeSignal&) = delete;

    void Wake();

    // Returns when woken (true, and the wake is used up) or after `timeout` (false).
    bool Wait(std::chrono::milliseconds timeout);

private:
    std::mutex FMutex;
    std::condition_variable FWoken;
    bool FPending = false;
};
