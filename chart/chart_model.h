// The chart's data, computed from the move log in one streaming pass: for each pixel column
// the lowest and highest coins of its moves, the stake the game began with, the peak at its
// first move and whether the game ended in ruin. Memory is proportional to the number of
// columns, never to the length of the log. No Qt.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace chart {

// The moves firstMove..lastMove (counted from 1) and the exact extremes of their coins.
struct Column {
  std::int64_t firstMove = 0;
  std::int64_t lastMove = 0;
  std::int32_t low = 0;
  std::int32_t high = 0;

  friend bool operator==(const Column&, const Column&) = default;
};

struct ChartData {
  std::int64_t stake = 0;  // the coins before move 1
  std::int64_t moves = 0;  // records in the log
  std::vector<Column> columns;
  std::int64_t peak = 0;      // the largest coins held, at least the stake
  std::int64_t peakMove = 0;  // the first move after which peak was held; 0: never above stake
  std::int32_t lastCoins = 0;
  std::int32_t low = 0;  // the extremes of the whole log
  std::int32_t high = 0;
  bool ruined = false;  // the log ends at 0 coins
};

// The log does not hold the stake, only the coins after each move. Move 1 was a miss
// (stake - 1) nine times in ten, a hit (stake + 9) once, so the stake is the first record
// plus one when that is a stake of the game, else the first record less the hit's gain when
// that is one, else (a log no game wrote) the first record plus one.
std::int64_t stakeBefore(std::int32_t firstCoins);

// Builds ChartData from the records of a log of a known length, fed in pieces in file order.
class ChartBuilder {
 public:
  // records: how many the log holds; columns: at most how many to make. REQUIRES: both > 0.
  // Column c holds the moves from c * records / columns (counted from 0), so that every
  // column holds the same number of moves, give or take one.
  ChartBuilder(std::int64_t records, int columns);

  // The next records. Records beyond the announced number go into the last column.
  void add(std::span<const std::int32_t> coins);

  bool empty() const { return added_ == 0; }

  // The data of the records added so far. REQUIRES: !empty().
  ChartData finish() &&;

 private:
  void startColumn(std::int32_t coins);
  void addToColumn(std::span<const std::int32_t> coins);

  std::int64_t records_;
  std::int64_t columnCount_;
  std::int64_t added_ = 0;       // the index of the record after the last added
  std::int64_t nextColumn_ = 0;  // the index of the column that columnEnd_ starts
  std::int64_t columnEnd_ = 0;   // the index of the first record of the next column
  ChartData data_;
};

// Raised when the log holds no whole record. what() is the Russian message for the user.
class EmptyLogError : public std::runtime_error {
 public:
  explicit EmptyLogError(const std::string& fileName);
};

// Reads the log name through records::MoveLogReader, in one pass, into at most columns
// columns, holding the lock of the game's files (records::lockGameFiles) meanwhile, so that
// a log a game is still writing is never drawn; it waits for that game at most
// records::GameLockPatience. A trailing part of a record is ignored. Raises
// platform::InOutError for a failing file step (Lock, FileError::LockedElsewhere when the
// wait ran out) and EmptyLogError for a log without a whole record. REQUIRES: columns > 0.
ChartData readChartData(platform::FileSystem& fileSystem, const std::string& name, int columns);

}  // namespace chart
