// WorkerThread: a thread of its own that runs the jobs handed to it one at a time, so that
// slow work (writing a piece of a file) goes on while the caller prepares the next piece.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class WorkerThread {
 public:
  WorkerThread();
  // Waits for the job in hand, dropping what it raised, and ends the thread.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Hands job to the thread and returns at once. Everything the caller did before is seen
  // by the job.
  // REQUIRES: no job in hand: none started yet, or wait() returned since the last start().
  void start(std::function<void()> job);

  // Waits for the job in hand, if any; raises what it raised. Everything the job did is
  // seen by the caller afterwards.
  void wait();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;  // the job in hand, empty when there is none
  bool running_ = false;       // job_ has started and not yet ended
  bool stopping_ = false;
  std::exception_ptr error_;  // what the last job raised, until wait() raises it
  std::thread thread_;        // last, so that it starts once the members above exist
};

}  // namespace platform
