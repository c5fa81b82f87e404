/*
 * Requires a performance counter on this system, reads it until a value differs from the first,
 * and requires that value to be larger.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, PerformanceCounterIsAvailableAndMoves) {
  auto first = platform::performanceCounter();
  ASSERT_TRUE(first.has_value());
  std::optional<std::uint64_t> later;
  do {
    later = platform::performanceCounter();
  } while (later && *later == *first);
  ASSERT_TRUE(later.has_value());
  EXPECT_GT(*later, *first);
}

}  // namespace
