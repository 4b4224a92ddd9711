// The render thread's idle wait: a wake ends it, one that comes first is kept for it, and without
// one it ends by its timeout.
#include "loop/WakeSignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

TEST(WakeSignal, AWakeBeforeTheWaitIsKeptAndUsedOnce)
{
    TWakeSignal signal;
    signal.Wake();
    signal.Wake();
    EXPECT_TRUE(signal.Wait(0ms));
    EXPECT_FALSE(signal.Wait(1ms));
}

TEST(WakeSignal, AWakeFromAnotherThreadEndsTheWait)
{
    TWakeSignal signal;
    // The timeout is far longer than the test may take: only the wake can end the wait in time.
    std::thread waker([&] {
        std::this_thread::sleep_for(5ms);
        signal.Wake();
    });
    EXPECT_TRUE(signal.Wait(std::chrono::milliseconds(60000)));
    waker.join();
}
