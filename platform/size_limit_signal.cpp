/*
 * Ignoring SIGXFSZ turns an oversized write into an EFBIG failure.
 */
#include "platform/size_limit_signal.h"

#include <csignal>

namespace platform {

void failWritesPastTheSizeLimit() noexcept {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace platform
