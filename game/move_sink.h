// The move log sink that a game hands its coin counts to.
#pragma once

#include <cstdint>
#include <span>

namespace game {

// Receives the coin count after each logged move, in move order, starting with move 1.
// An engine may hand one value at a time or many at once; the concatenation of all spans
// is the log. A sink that cannot take the values throws: the game ends at that move and
// the exception reaches the caller of playGame.
class MoveSink {
 public:
  virtual ~MoveSink() = default;
  virtual void accept(std::span<const std::int32_t> coins) = 0;
};

// Hands the coins to any log with append(std::span<const std::int32_t>), such as the move
// log file, so that the log itself needs to know nothing of the game. The log must outlive
// the sink.
template <class Log>
class SinkTo : public MoveSink {
 public:
  explicit SinkTo(Log& log) : log_(log) {}
  void accept(std::span<const std::int32_t> coins) override { log_.append(coins); }

 private:
  Log& log_;
};

}  // namespace game
