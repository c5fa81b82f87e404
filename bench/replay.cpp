// replay: plays one game from a given generator state and prints its outcome, for
// reproducing and measuring games outside the window. Exit status, as game110-chart's: 0
// done (or the help or version printed), 1 a failure to play or log, 2 a misused command
// line.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "bench/replay_args.h"
#include "game/play_game.h"
#include "records/move_log.h"

namespace {

game::GameOutcome play(const bench::ReplayArgs& args, game::DigitSource& source, bool logging,
                       game::MoveSink* sink) {
  if (args.engine == bench::Engine::Plain)
    return game::playGamePlain(source, args.stake, args.digit, logging, sink);
  return game::playGame(source, args.stake, args.digit, logging, sink);
}

int run(const bench::ReplayArgs& args) {
  game::DigitSource source{.seed = args.seed};
  game::GameOutcome outcome;
  if (args.logFile) {
    records::MoveLog log(*args.logFile, platform::defaultFileSystem());
    game::SinkTo<records::MoveLog> sink(log);
    log.open();
    outcome = play(args, source, true, &sink);
    log.close();
  } else {
    outcome = play(args, source, false, nullptr);
  }
  std::cout << bench::replayLine(outcome.moves, outcome.coins, outcome.peak, outcome.peakMove,
                                 outcome.ruined, source.seed)
            << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bench::ReplayArgs parsed;
  try {
    parsed = bench::parseReplayArgs(args);
  } catch (const bench::UsageError& error) {
    std::cerr << "replay: " << error.what() << '\n'
              << "Usage: " << bench::ReplayUsage << "; help: replay --help\n";
    return 2;
  }
  switch (parsed.request) {
    case bench::ReplayRequest::Help:
      std::cout << bench::ReplayHelp;
      return 0;
    case bench::ReplayRequest::Version:
      std::cout << "replay " << GAME110_VERSION << '\n';
      return 0;
    case bench::ReplayRequest::Play:
      break;
  }
  try {
    return run(parsed);
  } catch (const std::exception& error) {
    std::cerr << "replay: " << error.what() << '\n';
    return 1;
  }
}
