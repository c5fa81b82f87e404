// Kills a process with SIGKILL at random moments while it saves the total in a loop, then
// loads the total: it must always be the value of the last finished save or of the save
// that was cut short, never lost, torn or unreadable. GAME110_CRASH_ROUNDS sets the number
// of kills (default 200).
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/testing/scratch_directory.h"
#include "records/running_total.h"

namespace {

// Shared with the child: the value whose save it began and the value whose save returned.
struct SaveProgress {
  std::atomic<std::int32_t> started{0};
  std::atomic<std::int32_t> finished{0};
};

int crashRounds() {
  const char* text = std::getenv("GAME110_CRASH_ROUNDS");
  return text ? std::atoi(text) : 200;
}

[[noreturn]] void saveForever(SaveProgress& progress, std::int32_t first) {
  for (std::int32_t value = first;; ++value) {
    progress.started.store(value);
    records::saveRunningTotal(value, platform::defaultFileSystem());
    progress.finished.store(value);
  }
}

TEST(RunningTotalCrash, KilledSaveLeavesOldOrNewTotal) {
  platform::ScratchDirectory directory;
  void* shared = mmap(nullptr, sizeof(SaveProgress), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* progress = new (shared) SaveProgress;

  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
  const int rounds = crashRounds();
  std::int32_t next = 1;
  records::saveRunningTotal(0, platform::defaultFileSystem());
  int killedMidSave = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::int32_t before = records::loadRunningTotal(-1, platform::defaultFileSystem());
    progress->started.store(before);
    progress->finished.store(before);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(*progress, next);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::int32_t started = progress->started.load();
    const std::int32_t finished = progress->finished.load();
    if (started != finished) ++killedMidSave;
    ASSERT_EQ(platform::readBytes(records::RunningTotalFile).size(), 4u) << "round " << round;
    const std::int32_t loaded = records::loadRunningTotal(-1, platform::defaultFileSystem());
    ASSERT_TRUE(loaded == finished || loaded == started)
        << "round " << round << ": loaded " << loaded << ", last finished " << finished
        << ", cut short " << started;
    next = started + 1;
  }
  munmap(shared, sizeof(SaveProgress));
  std::cout << "[ figures  ] " << rounds << " kills, " << killedMidSave
            << " in the middle of a save, 0 totals lost or torn\n";
}

}  // namespace
