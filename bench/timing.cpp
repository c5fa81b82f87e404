/*
 * Times callbacks with a steady clock and reduces repeated runs to medians. timePair alternates
 * baseline and measured runs so that drift in the machine's speed falls on both alike. timeInTurns
 * does the same round robin over a list. durationText and printPair turn the medians into one
 * flushed line of text.
 */
#include "bench/timing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

namespace {

// steady_clock never goes backwards, so a change to the wall clock during a run cannot bend the
// time.
double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Sorts its own copy, leaving the caller's order alone. With an even count it averages the two
// middle values: {3, 1, 2, 4} sorts to 1, 2, 3, 4, middle is 2, and the median is (2 + 3) / 2 =
// 2.5.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

PairTimes timePair(const std::function<void()>& baseline, int baselineRuns,
                   const std::function<void()>& measured, int measuredRuns) {
  std::vector<double> baselineTimes, measuredTimes;
  for (int turn = 0; turn < baselineRuns; ++turn) {
    baselineTimes.push_back(secondsOf(baseline));
    // A difference of floors spreads measuredRuns over the turns, and the shares add up to exactly
    // measuredRuns. For 5 measured runs over 2 turns: turn 0 gets 5/2 − 0 = 2 and turn 1 gets 10/2
    // − 5/2 = 3.
    const int share = measuredRuns * (turn + 1) / baselineRuns - measuredRuns * turn / baselineRuns;
    for (int run = 0; run < share; ++run) measuredTimes.push_back(secondsOf(measured));
  }
  return {median(baselineTimes), median(measuredTimes)};
}

std::vector<std::vector<double>> timeInTurns(const std::vector<std::function<void()>>& works,
                                             int turns) {
  std::vector<std::vector<double>> times(works.size());
  for (int turn = 0; turn < turns; ++turn)
    for (std::size_t i = 0; i < works.size(); ++i) times[i].push_back(secondsOf(works[i]));
  return times;
}

std::string durationText(double seconds) {
  static constexpr struct {
    double scale;
    const char* unit;
  } Units[] = {{1, "s"}, {1e-3, "ms"}, {1e-6, "us"}, {1e-9, "ns"}};
  for (const auto& unit : Units) {
    // Picks the largest unit no greater than the value. Nanoseconds are the fallback for anything
    // smaller, including zero. For example, 0.000215 s fails the s and ms tests, passes the us
    // test, and prints as "215 us".
    if (seconds >= unit.scale || unit.scale == 1e-9) {
      char text[32];
      std::snprintf(text, sizeof text, "%.3g %s", seconds / unit.scale, unit.unit);
      return text;
    }
  }
  // The nanosecond entry always matches, so this line is never reached.
  return {};
}

void printPair(const std::string& title, const std::string& baselineName,
               const std::string& measuredName, const PairTimes& times, bool fasterIsBetter,
               const std::string& goal) {
  // Baseline 2 s and measured 0.5 s give 4 "times faster". With fasterIsBetter false the same pair
  // gives 0.25 "times as long".
  const double ratio =
      fasterIsBetter ? times.baseline / times.measured : times.measured / times.baseline;
  std::printf("%s\n  %-8s %10s   %-8s %10s   ratio %.4g (%s) %s\n", title.c_str(),
              baselineName.c_str(), durationText(times.baseline).c_str(), measuredName.c_str(),
              durationText(times.measured).c_str(), ratio,
              fasterIsBetter ? "times faster" : "times as long", goal.c_str());
  // Flushing makes each line appear at once, even when stdout is a buffered pipe.
  std::fflush(stdout);
}

}  // namespace bench
