// For tests: work run in a child process under a deadline, so that a step that would wait
// for ever (an open of a FIFO) fails the test instead of holding it up. The deadline is a
// guard against such a wait, not a measure of speed: it is far beyond what the work takes.
// POSIX only.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>

namespace platform {

// How a child's work ended, and what it said.
struct ChildOutcome {
  bool finished = false;  // false: killed at its deadline, or it could not be made
  int status = -1;        // its exit status, when it exited
  std::string said;       // what it wrote to the descriptor it was given
};

// The exit status of a child whose body raised.
inline constexpr int RaisedStatus = 255;

// Runs body(out) in a child process, out being the write end of a pipe whose bytes come back
// in said, and leaves with what body returns (0..254), or RaisedStatus when it raises,
// without running the parent's exit handlers. A child still running at the deadline is
// killed. body may only report through out, its status or files, as the child's memory goes
// with it.
inline ChildOutcome runInChild(std::chrono::milliseconds deadline,
                               const std::function<int(int out)>& body) {
  int ends[2];
  if (::pipe(ends) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return {};
  }
  if (child == 0) {
    ::close(ends[0]);
    int status = RaisedStatus;
    try {
      status = body(ends[1]);
    } catch (...) {
      // Past here the child would run on as a copy of the parent.
    }
    ::_exit(status);
  }
  ::close(ends[1]);
  ChildOutcome outcome;
  const auto end = std::chrono::steady_clock::now() + deadline;
  bool inTime = true;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd wait{.fd = ends[0], .events = POLLIN, .revents = 0};
    const int ready = left.count() > 0 ? ::poll(&wait, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      inTime = false;
      break;
    }
    char buffer[4096];
    const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
    if (got <= 0) break;  // every writer has closed: the child has ended, or is ending
    outcome.said.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(ends[0]);
  if (!inTime) ::kill(child, SIGKILL);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return outcome;
  outcome.finished = inTime && WIFEXITED(status);
  if (outcome.finished) outcome.status = WEXITSTATUS(status);
  return outcome;
}

}  // namespace platform
