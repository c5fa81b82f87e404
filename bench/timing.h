// Timing for the benchmarks: two pieces of work measured side by side in one run, in turns,
// so that a machine that speeds up or slows down meanwhile affects both alike.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// The medians, in seconds, of the runs of a baseline and of the work measured against it.
struct PairTimes {
  double baseline = 0;
  double measured = 0;
};

// Runs baseline baselineRuns times and measured measuredRuns times, in turns: each turn runs
// the baseline once and the measured work its share of runs. REQUIRES: both runs >= 1.
PairTimes timePair(const std::function<void()>& baseline, int baselineRuns,
                   const std::function<void()>& measured, int measuredRuns);

// Runs each piece of work once a turn, in the order given, for `turns` turns, and gives the
// times of each in seconds, turn by turn, in the same order. REQUIRES: turns >= 1.
std::vector<std::vector<double>> timeInTurns(const std::vector<std::function<void()>>& works,
                                             int turns);

// The median of values. REQUIRES: !values.empty().
double median(std::vector<double> values);

// A duration for people: "4.02 s", "215 ms", "31.6 us", "18.2 ns".
std::string durationText(double seconds);

// Prints one pair as a line: what was measured, both medians and their ratio, which is
// baseline / measured when fasterIsBetter (how many times faster) and measured / baseline
// otherwise (how many times slower), then the goal.
void printPair(const std::string& title, const std::string& baselineName,
               const std::string& measuredName, const PairTimes& times, bool fasterIsBetter,
               const std::string& goal);

}  // namespace bench
