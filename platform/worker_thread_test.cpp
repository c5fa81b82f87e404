/*
 * Tests WorkerThread. Jobs run in order on the worker's own thread, and data passes through plain
 * variables in both directions. An exception reaches the next wait exactly once, and destruction
 * waits for the job in hand. Atomics are used only where the caller and the job run at the same
 * time.
 */
#include "platform/worker_thread.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::WorkerThread;

// Each job sees what the caller did before start(), and the caller sees what the job did
// once wait() returns: the values pass through plain variables, in order.
TEST(WorkerThreadTest, JobsRunOneAtATimeInOrderAndTheirWorkIsSeenAfterWait) {
  WorkerThread worker;
  std::vector<int> done;
  int input = 0;
  for (int job = 1; job <= 1000; ++job) {
    input = job;
    // The job reads input by reference on the worker thread, so this passes only if start
    // publishes the caller's write.
    worker.start([&] { done.push_back(input * 2); });
    worker.wait();
  }
  ASSERT_EQ(done.size(), 1000u);
  for (int job = 1; job <= 1000; ++job) EXPECT_EQ(done[job - 1], job * 2);
}

TEST(WorkerThreadTest, AJobRunsOnTheWorkersThreadWhileTheCallerGoesOn) {
  WorkerThread worker;
  std::atomic<bool> released = false;
  std::thread::id ranOn;
  bool sawRelease = false;
  worker.start([&] {
    ranOn = std::this_thread::get_id();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!released && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    sawRelease = released;
  });
  // If start ran the job itself, the job would spin until the ten-second limit with released still
  // false, and sawRelease would show it.
  released = true;  // only after start() has returned
  worker.wait();
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(sawRelease) << "start() ran the job itself";
}

TEST(WorkerThreadTest, WaitRaisesWhatTheJobRaisedOnceAndTheThreadGoesOn) {
  WorkerThread worker;
  worker.start([] { throw std::runtime_error("disk on fire"); });
  try {
    worker.wait();
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "disk on fire");
  }
  // The second wait finds neither a job nor an error, and the next job then runs normally.
  EXPECT_NO_THROW(worker.wait()) << "raised once";
  bool ran = false;
  worker.start([&] { ran = true; });
  worker.wait();
  EXPECT_TRUE(ran);
}

TEST(WorkerThreadTest, DestroyingTheWorkerWaitsForTheJobInHandAndDropsItsError) {
  std::atomic<bool> finished = false;
  {
    WorkerThread worker;
    worker.start([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      finished = true;
      throw std::runtime_error("dropped");
    });
  }
  // The destructor has joined the thread, so the job has finished, and its exception was dropped
  // rather than escaping.
  EXPECT_TRUE(finished);
}

}  // namespace
