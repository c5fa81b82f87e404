// Runs of moves summarised without playing them one by one: the hit test as a range of
// seeds, the summary of a run, and the summaries of many runs swept side by side.
// Pure functions, thread-safe.
#pragma once

#include <array>
#include <cstdint>

#include "game/rules.h"

namespace game {

// The seeds that a draw must produce to give the digit: draw(10) returns d exactly when the
// new seed s lies in [ceil(d * 2^32 / 10), ceil((d + 1) * 2^32 / 10)), which is one unsigned
// comparison. Digits from 10 up are never drawn and get the empty range.
struct HitRange {
  std::uint32_t first = 0;
  std::uint32_t width = 0;

  constexpr bool contains(std::uint32_t seed) const { return seed - first < width; }
};

constexpr HitRange hitRangeFor(std::uint8_t digit) {
  if (digit >= 10) return {};
  auto bound = [](std::uint64_t d) { return ((d << 32) + 9) / 10; };
  return {static_cast<std::uint32_t>(bound(digit)),
          static_cast<std::uint32_t>(bound(digit + 1u) - bound(digit))};
}

// What a run of moves does to the coins, whatever they were at its start. The running
// change counts the start as 0, so low <= 0 <= high and net lies between them.
struct RunSummary {
  std::int32_t net = 0;     // change of the coins over the whole run
  std::int32_t low = 0;     // lowest running change
  std::int32_t high = 0;    // highest running change
  std::int32_t highAt = 0;  // first move of the run (from 1) that reaches high; 0 if high is 0

  friend bool operator==(const RunSummary&, const RunSummary&) = default;
};

// The summary of a run of firstLength moves summarised by first, followed by the run
// summarised by second.
RunSummary then(const RunSummary& first, std::int32_t firstLength, const RunSummary& second);

// The longest run that RunSummary is used for; its changes stay far inside 32 bits.
inline constexpr std::int32_t MaxRunLength = 1 << 20;

// Runs swept side by side; a multiple of every vector width, so the sweep vectorises.
inline constexpr std::size_t RunLanes = 32;

// RunLanes consecutive runs of equal length.
struct LaneRuns {
  std::array<RunSummary, RunLanes> runs;
  std::array<std::uint32_t, RunLanes + 1> seeds;  // before run l; seeds[RunLanes]: after all
};

// Summarises RunLanes consecutive runs of `length` moves each, for the digit whose hits lie
// in hit; the first run starts with the draw after seed.
// REQUIRES: 0 < length <= MaxRunLength.
LaneRuns summarizeRuns(std::uint32_t seed, std::int32_t length, HitRange hit);

}  // namespace game
