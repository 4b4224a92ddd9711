/*
 * Wake sets the pending flag under the mutex, then notifies. Wait clears it afterwards, so several
 * wakes release one wait.
 */
#include "loop/WakeSignal.h"

void TWakeSignal::Wake()
{
    {
        std::lock_guard lock(FMutex);
        FPending = true;
    }
    FWoken.notify_one();
}

bool TWakeSignal::Wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(FMutex);
    const bool woken = FWoken.wait_for(lock, timeout, [this] { return FPending; });
    FPending = false;
    return woken;
}
