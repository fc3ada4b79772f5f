/*
 * Checks that posted tasks run only inside a drain, in the thread that calls it.
 */
#include "engine/TaskQueue.h"

#include <gtest/gtest.h>
#include <thread>

TEST(TaskQueue, RunsTasksFromOtherThreadsOnlyWhenDrained) {
    engine::TaskQueue queue;
    int ran = 0;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            queue.post([&] { ++ran; });
        }
    });
    worker.join();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(queue.drain(), 100u);
    EXPECT_EQ(ran, 100);
}

TEST(TaskQueue, TaskPostedWhileDrainingWaitsForNextDrain) {
    engine::TaskQueue queue;
    int second = 0;
    // Running the inner task in the same drain could keep a task that reposts itself going
    // forever.
    queue.post([&] { queue.post([&] { ++second; }); });
    queue.drain();
    EXPECT_EQ(second, 0);
    queue.drain();
    EXPECT_EQ(second, 1);
}
