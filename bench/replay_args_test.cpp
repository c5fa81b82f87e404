/*
 * Tests the replay benchmark's command-line reading: every option read in any order, with the seed
 * checked at the edges of its range. It also checks that each bad or missing argument raises
 * UsageError, which request is made when help or version is asked, and the exact text of a result
 * line. Each table row is printed when it fails, so the failing case can be told apart.
 */
#include "bench/replay_args.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using bench::parseReplayArgs;
using bench::UsageError;

// Takes the vector by value so that a brace list can be passed straight in.
bench::ReplayArgs parse(std::vector<std::string> args) {
  return parseReplayArgs(args);
}

TEST(ReplayArgs, ParsesAllOptionsInAnyOrder) {
  // The seed 4294967295 is the largest 32-bit unsigned value. With no --engine the engine comes
  // out Fast, and with no --log the log file is left empty.
  auto args =
      parse({"--digit", "255", "--log", "out.bin", "--stake", "100", "--seed", "4294967295"});
  EXPECT_EQ(args.seed, 4294967295u);
  EXPECT_EQ(args.stake, 100);
  EXPECT_EQ(args.digit, 255);
  EXPECT_EQ(args.logFile, "out.bin");
  EXPECT_EQ(args.engine, bench::Engine::Fast);
  const auto plain = parse({"--seed", "0", "--engine", "plain", "--stake", "10", "--digit", "0"});
  EXPECT_FALSE(plain.logFile.has_value());
  EXPECT_EQ(plain.engine, bench::Engine::Plain);
  EXPECT_EQ(parse({"--engine", "fast", "--seed", "0", "--stake", "10", "--digit", "0"}).engine,
            bench::Engine::Fast);
}

TEST(ReplayArgs, RejectsBadOrMissingArguments) {
  // The rows leave out each required option in turn; give a seed one past 32 bits, negative, with
  // trailing text or empty; give a stake of 15 where 10 and 100 pass, and a digit of 256 where 255
  // passes; and give an unknown option, an unknown or empty engine name, and options whose value
  // is missing.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--seed", "1", "--stake", "10"},
      {"--seed", "1", "--digit", "3"},
      {"--stake", "10", "--digit", "3"},
      {"--seed", "4294967296", "--stake", "10", "--digit", "3"},
      {"--seed", "-1", "--stake", "10", "--digit", "3"},
      {"--seed", "1x", "--stake", "10", "--digit", "3"},
      {"--seed", "", "--stake", "10", "--digit", "3"},
      {"--seed", "1", "--stake", "15", "--digit", "3"},
      {"--seed", "1", "--stake", "10", "--digit", "256"},
      {"--seed", "1", "--stake", "10", "--digit"},
      {"--seed", "1", "--stake", "10", "--digit", "3", "--bogus", "1"},
      {"--seed", "1", "--stake", "10", "--digit", "3", "--engine", "quick"},
      {"--seed", "1", "--stake", "10", "--digit", "3", "--engine", ""},
      {"--seed", "1", "--stake", "10", "--digit", "3", "--engine"},
  };
  for (const auto& args : bad)
    EXPECT_THROW(parse(args), UsageError) << testing::PrintToString(args);
}

// As game110-chart reads its options: help and version win over a value that is wrong or
// missing, but not over an option that is unknown or lacks its value.
TEST(ReplayArgs, HelpAndVersionWinOverAllButAMalformedOption) {
  struct Case {
    std::vector<std::string> args;
    bench::ReplayRequest request;
  };
  // A stake of 15 would throw on its own, yet help still wins over it. Help also wins when given
  // with --version, and version wins over an unknown engine name.
  const std::vector<Case> asked = {
      {{"--help"}, bench::ReplayRequest::Help},
      {{"-h"}, bench::ReplayRequest::Help},
      {{"--seed", "1", "--help"}, bench::ReplayRequest::Help},
      {{"--stake", "15", "--digit", "3", "-h"}, bench::ReplayRequest::Help},
      {{"--version", "--help"}, bench::ReplayRequest::Help},
      {{"--version"}, bench::ReplayRequest::Version},
      {{"-v", "--engine", "quick"}, bench::ReplayRequest::Version},
      {{"--seed", "1", "--stake", "10", "--digit", "3"}, bench::ReplayRequest::Play},
  };
  for (const Case& c : asked)
    EXPECT_EQ(parse(c.args).request, c.request) << testing::PrintToString(c.args);
  // An unknown option, a stray word and an option with no value still throw, even when help or
  // version was asked.
  const std::vector<std::vector<std::string>> malformed = {
      {"--help", "--bogus", "1"},
      {"--help", "help"},
      {"--version", "--seed"},
  };
  for (const auto& args : malformed)
    EXPECT_THROW(parse(args), UsageError) << testing::PrintToString(args);
}

TEST(ReplayArgs, LineHasTheFixedShape) {
  // The fields come out in the order of the arguments, with the bool printed as 1.
  EXPECT_EQ(bench::replayLine(10, 0, 10, 0, true, 1828254910u),
            "moves=10 coins=0 peak=10 peakMove=0 ruined=1 seed=1828254910");
}

}  // namespace
