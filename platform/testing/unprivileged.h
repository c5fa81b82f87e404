// For tests: work run in a child process as an unprivileged user, since root passes every
// permission check and every process limit. POSIX only.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace platform {

// The user to run as: nobody when the tests run as root, else the tests' own.
struct Unprivileged {
  uid_t uid = ::getuid();
  gid_t gid = ::getgid();
};

// nullopt when the tests run as root and there is no user nobody.
inline std::optional<Unprivileged> unprivilegedUser() {
  if (::geteuid() != 0) return Unprivileged{};
  const passwd* user = ::getpwnam("nobody");
  if (!user) return std::nullopt;
  return Unprivileged{user->pw_uid, user->pw_gid};
}

// Makes this process user's for good; false when it cannot. Meant for a child process.
inline bool dropTo(const Unprivileged& user) {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 && ::setuid(user.uid) == 0 &&
         ::geteuid() != 0;
}

// The exit status of a child process that runs body and leaves with what it returns
// (0..255), without running the parent's exit handlers; -1 when the child could not be made
// or did not exit. body may only report through its status (or files), as the child's
// memory goes with it.
inline int statusOfChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) ::_exit(body());
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace platform
