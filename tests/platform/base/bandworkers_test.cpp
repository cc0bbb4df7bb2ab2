// The band workers: every item of a job done once, by whichever threads,
// from any thread and from inside another job; a failing band's exception
// reaches the caller.

#include "platform/base/bandworkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// How often each item was done.
std::vector<int> run(std::size_t count, std::size_t grain) {
    std::vector<std::atomic<int>> done(count);
    platform::forEachBand(count, grain, [&](std::size_t first, std::size_t end) {
        ASSERT_LT(first, end);
        ASSERT_LE(end, count);
        for (std::size_t i = first; i < end; ++i)
            done[i].fetch_add(1);
    });
    std::vector<int> times;
    for (auto& d : done)
        times.push_back(d.load());
    return times;
}

} // namespace

TEST(BandWorkers, DoEveryItemOnce) {
    const std::pair<std::size_t, std::size_t> cases[] = {
        {0, 1}, {1, 1}, {5, 0}, {7, 7}, {8, 7}, {1000, 1}, {4000, 13}, {100003, 64}};
    for (auto [count, grain] : cases) {
        SCOPED_TRACE(std::to_string(count) + " by " + std::to_string(grain));
        EXPECT_EQ(run(count, grain), std::vector<int>(count, 1));
    }
}

TEST(BandWorkers, ShareAJobAndKeepSmallOnesOnTheCaller) {
    const std::size_t all = platform::bandThreads();
    EXPECT_GE(all, 1u);
    std::mutex lock;
    std::condition_variable arrived;
    std::set<std::thread::id> threads;
    platform::forEachBand(
        10, 10, [&](std::size_t, std::size_t) { threads.insert(std::this_thread::get_id()); });
    EXPECT_EQ(threads, std::set{std::this_thread::get_id()});

    // Each thread's first band waits for the others to come: only a job that
    // every thread shares gets past it in time.
    threads.clear();
    platform::forEachBand(64, 1, [&](std::size_t, std::size_t) {
        std::unique_lock guard(lock);
        threads.insert(std::this_thread::get_id());
        arrived.notify_all();
        arrived.wait_for(guard, std::chrono::seconds(30), [&] { return threads.size() == all; });
    });
    EXPECT_EQ(threads.size(), all);
}

TEST(BandWorkers, RunJobsFromManyThreadsAndFromInsideABand) {
    std::vector<std::thread> callers;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                std::atomic<long> sum{0};
                platform::forEachBand(64, 4, [&](std::size_t first, std::size_t end) {
                    for (std::size_t i = first; i < end; ++i)
                        platform::forEachBand(
                            100, 10, [&](std::size_t a, std::size_t b) { sum += long(b - a); });
                });
                if (sum != 6400)
                    ++wrong;
            }
        });
    for (auto& c : callers)
        c.join();
    EXPECT_EQ(wrong, 0);
}

TEST(BandWorkers, AFailingBandEndsTheJobWithItsException) {
    std::atomic<int> ran{0};
    EXPECT_THROW(platform::forEachBand(1000, 1,
                                       [&](std::size_t first, std::size_t end) {
                                           ++ran;
                                           if (first <= 500 && 500 < end)
                                               throw std::runtime_error("band 500");
                                       }),
                 std::runtime_error);
    EXPECT_GE(ran, 1);
    // The workers go on serving later jobs.
    EXPECT_EQ(run(1000, 1), std::vector<int>(1000, 1));
}
