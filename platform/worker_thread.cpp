/*
 * Runs a single worker thread. run sleeps on changed_ until start sets running_ or the destructor
 * sets stopping_. The job runs with mutex_ released, then the thread stores its exception in
 * error_ and clears running_ for wait. Each flag changes under mutex_, and that ordering gives the
 * visibility that start and wait promise.
 */
#include "platform/worker_thread.h"

#include <cassert>
#include <utility>

namespace platform {

WorkerThread::WorkerThread() : thread_([this] { run(); }) {}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();  // the thread takes the job in hand, if any, before it sees stopping_
}

void WorkerThread::start(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    assert(!running_ && "a job is still in hand");
    job_ = std::move(job);
    running_ = true;
  }
  changed_.notify_all();
}

void WorkerThread::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !running_; });
  // exchange empties error_, so an exception is raised by one wait only.
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void WorkerThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return running_ || stopping_; });
    if (!running_) return;  // stopping, with no job in hand
    std::function<void()> job = std::move(job_);
    job_ = nullptr;
    // The mutex is dropped while the job runs, so the caller can take it in wait without blocking
    // the job.
    lock.unlock();
    std::exception_ptr error;
    try {
      job();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    // An empty pointer here also clears an error that no wait has raised yet.
    error_ = std::move(error);
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace platform
