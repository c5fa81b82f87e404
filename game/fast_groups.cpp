#include "game/fast_groups.h"

#include <array>
#include <cstring>

#include "game/fast_cycle.h"

namespace game {

#if defined(__x86_64__) && defined(__ELF__)

// Sixteen 32-bit lanes: one AVX-512 register. Lane l holds move l of the group.
using SeedLanes = std::uint32_t __attribute__((vector_size(4 * GroupMoves)));
using CoinLanes = std::int32_t __attribute__((vector_size(4 * GroupMoves)));

constexpr Affine GroupStep = jump(GroupMoves);
constexpr std::array<Affine, GroupMoves> FirstSteps = [] {
  std::array<Affine, GroupMoves> steps{};
  for (std::size_t lane = 0; lane < steps.size(); ++lane)
    steps[lane] = jump(static_cast<std::uint32_t>(lane + 1));
  return steps;
}();

// Two versions of one function, of which the one that the processor can run is chosen when
// the program starts. Not in an unnamed namespace: the compilers choose only between
// versions of a function with linkage.
[[gnu::target("default")]] std::int32_t playInLanes(GameState&, HitRange, std::int32_t,
                                                    std::int32_t*) {
  return 0;
}

[[gnu::target("avx512f")]] std::int32_t playInLanes(GameState& game, HitRange hit, std::int32_t n,
                                                    std::int32_t* coinsAfter) {
  const std::int32_t groups = n / GroupMoves;
  if (groups == 0) return 0;
  SeedLanes seeds;
  for (std::size_t lane = 0; lane < GroupMoves; ++lane) seeds[lane] = FirstSteps[lane](game.seed);
  const CoinLanes zeros{};
  std::int64_t coins = game.coins;
  std::int64_t peak = game.peak;
  std::int32_t peakMove = game.peakMove;
  for (std::int32_t group = 0; group < groups; ++group) {
    if (group > 0) seeds = seeds * GroupStep.mul + GroupStep.add;
    // Each lane's change of the coins, then the sum of it and every lane before it, in four
    // steps of adding the lanes shifted up by 1, 2, 4 and 8 with zeros shifted in.
    CoinLanes change = (((seeds - hit.first) < hit.width) & (HitGain + MissLoss)) - MissLoss;
    change += __builtin_shufflevector(zeros, change, 0, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                      27, 28, 29, 30);
    change += __builtin_shufflevector(zeros, change, 0, 1, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                      26, 27, 28, 29);
    change += __builtin_shufflevector(zeros, change, 0, 1, 2, 3, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                                      25, 26, 27);
    change += __builtin_shufflevector(zeros, change, 0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21,
                                      22, 23);
    // Unsigned lanes wrap as the narrowing to 32 bits does.
    const SeedLanes narrowed =
        reinterpret_cast<SeedLanes&>(change) + static_cast<std::uint32_t>(coins);
    std::memcpy(coinsAfter + group * GroupMoves, &narrowed, sizeof narrowed);
    // A new peak needs a change above peak - coins, and a group gains at most
    // GroupMoves * HitGain; the lanes are looked at one by one only when one is above.
    if (peak - coins < GroupMoves * HitGain) {
      const CoinLanes above = change > static_cast<std::int32_t>(peak - coins);
      bool anyAbove = false;
      for (std::size_t lane = 0; lane < GroupMoves; ++lane) anyAbove |= above[lane] != 0;
      for (std::size_t lane = 0; anyAbove && lane < GroupMoves; ++lane) {
        if (coins + change[lane] > peak) {
          peak = coins + change[lane];
          peakMove = game.moves + group * GroupMoves + static_cast<std::int32_t>(lane) + 1;
        }
      }
    }
    coins += change[GroupMoves - 1];
  }
  game = {.seed = seeds[GroupMoves - 1],
          .coins = coins,
          .peak = peak,
          .moves = game.moves + groups * GroupMoves,
          .peakMove = peakMove};
  return groups * GroupMoves;
}

#else

std::int32_t playInLanes(GameState&, HitRange, std::int32_t, std::int32_t*) {
  return 0;
}

#endif

std::int32_t playGroups(GameState& game, HitRange hit, std::int32_t n, std::int32_t* coinsAfter) {
  return playInLanes(game, hit, n, coinsAfter);
}

}  // namespace game
