#include "game/fast_runs.h"

#include <algorithm>

#include "game/fast_cycle.h"

namespace game {

RunSummary then(const RunSummary& first, std::int32_t firstLength, const RunSummary& second) {
  RunSummary joined{.net = first.net + second.net,
                    .low = std::min(first.low, first.net + second.low),
                    .high = first.high,
                    .highAt = first.highAt};
  // Strictly above: a high that second only equals was reached first inside first.
  if (first.net + second.high > first.high) {
    joined.high = first.net + second.high;
    joined.highAt = firstLength + second.highAt;
  }
  return joined;
}

namespace {

// Steps every lane one move at a time, all lanes together, so that the compiler keeps the
// lanes in vector registers.
void sweepLanes(const std::uint32_t* starts, std::int32_t length, HitRange hit, RunSummary* runs) {
  std::array<std::uint32_t, RunLanes> seed;
  std::array<std::int32_t, RunLanes> change{}, low{}, high{}, highAt{};
  std::copy(starts, starts + RunLanes, seed.begin());
  for (std::int32_t move = 1; move <= length; ++move) {
    for (std::size_t lane = 0; lane < RunLanes; ++lane) {
      seed[lane] = seed[lane] * LcgMultiplier + LcgIncrement;
      change[lane] += hit.contains(seed[lane]) ? HitGain : -MissLoss;
      low[lane] = std::min(low[lane], change[lane]);
      highAt[lane] = change[lane] > high[lane] ? move : highAt[lane];
      high[lane] = std::max(high[lane], change[lane]);
    }
  }
  for (std::size_t lane = 0; lane < RunLanes; ++lane)
    runs[lane] = {change[lane], low[lane], high[lane], highAt[lane]};
}

}  // namespace

LaneRuns summarizeRuns(std::uint32_t seed, std::int32_t length, HitRange hit) {
  LaneRuns lanes;
  const Affine run = jump(static_cast<std::uint32_t>(length));
  lanes.seeds[0] = seed;
  for (std::size_t lane = 0; lane < RunLanes; ++lane)
    lanes.seeds[lane + 1] = run(lanes.seeds[lane]);
  sweepLanes(lanes.seeds.data(), length, hit, lanes.runs.data());
  return lanes;
}

}  // namespace game
