/*
 * Checks a thread pool from outside by posting jobs and watching atomic counters and its reported
 * thread count. Since the jobs run on other threads, the tests poll through one helper instead of
 * asserting at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "lib/runtime.hpp"

namespace {

using namespace std::chrono_literals;

// The condition is tested before the clock, so it runs at least once and may still succeed after
// the last sleep.
bool eventually(const std::function<bool()>& cond, std::chrono::milliseconds limit = 5s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(BlockingPool, AWaitingJobNeverHoldsUpTheNextAndIdleThreadsEnd) {
    tl::BlockingPool pool(8, 1s);
    std::promise<void> release;
    auto gate = release.get_future().share();
    std::atomic<int> started{0}, quick{0};
    for (int i = 0; i < 3; ++i)
        pool.post([&, gate] {
            ++started;
            gate.wait();
        });
    ASSERT_TRUE(eventually([&] { return started == 3; }));
    pool.post([&] { ++quick; });
    EXPECT_TRUE(eventually([&] { return quick == 1; })) << "a fourth thread runs while three wait";
    // Three threads are parked on the gate and the one that ran the quick job is still within its
    // 1s idle time.
    EXPECT_EQ(pool.threads(), 4u);
    release.set_value();
    EXPECT_TRUE(eventually([&] { return pool.threads() == 0; })) << "idle threads end";
    pool.post([&] { ++quick; });
    EXPECT_TRUE(eventually([&] { return quick == 2; })) << "work after an idle spell still runs";
}

TEST(BlockingPool, NeverGrowsBeyondItsLimitAndKeepsEveryJob) {
    tl::BlockingPool pool(2, 1s);
    std::atomic<int> done{0};
    for (int i = 0; i < 50; ++i) pool.post([&] {
        std::this_thread::sleep_for(1ms);
        ++done;
    });
    EXPECT_LE(pool.threads(), 2u);
    EXPECT_TRUE(eventually([&] { return done == 50; }));
}

TEST(BlockingPool, AThrowingJobDoesNotStopThePool) {
    tl::BlockingPool pool(1, 1s);
    std::atomic<int> done{0};
    testing::internal::CaptureStderr();
    pool.post([] { throw std::runtime_error("bad"); });
    // With a limit of one thread, this job can finish only if the pool got past the throw before
    // it.
    pool.post([&] { ++done; });
    EXPECT_TRUE(eventually([&] { return done == 1; }));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("bad"), std::string::npos);
}

}  // namespace
