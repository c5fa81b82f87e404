#include "chart/chart_model.h"

#include <algorithm>
#include <limits>

#include "chart/coin_extremes.h"
#include "game/rules.h"
#include "records/coding.h"
#include "records/move_log_reader.h"
#include "records/running_total.h"

namespace chart {

namespace {

bool isStake(std::int64_t coins) {
  return std::find(game::StakeTable.begin(), game::StakeTable.end(), coins) !=
         game::StakeTable.end();
}

// c * total / count without overflow for any log a file can hold.
std::int64_t columnStart(std::int64_t c, std::int64_t total, std::int64_t count) {
  return static_cast<std::int64_t>(static_cast<unsigned __int128>(c) * total / count);
}

}  // namespace

std::int64_t stakeBefore(std::int32_t firstCoins) {
  const std::int64_t afterMiss = std::int64_t{firstCoins} + game::MissLoss;
  const std::int64_t afterHit = std::int64_t{firstCoins} - game::HitGain;
  if (isStake(afterMiss)) return afterMiss;
  if (isStake(afterHit)) return afterHit;
  return afterMiss;
}

ChartBuilder::ChartBuilder(std::int64_t records, int columns)
    : records_(records), columnCount_(std::min<std::int64_t>(columns, records)) {
  data_.columns.reserve(static_cast<std::size_t>(columnCount_));
}

void ChartBuilder::startColumn(std::int32_t coins) {
  data_.columns.push_back({added_ + 1, added_, coins, coins});
  ++nextColumn_;
  columnEnd_ = nextColumn_ < columnCount_ ? columnStart(nextColumn_, records_, columnCount_)
                                          : std::numeric_limits<std::int64_t>::max();
}

void ChartBuilder::addToColumn(std::span<const std::int32_t> coins) {
  // The peak is looked for only in a piece that rises above it.
  const auto [low, high] = extremesOf(coins);
  Column& column = data_.columns.back();
  column.low = std::min(column.low, low);
  column.high = std::max(column.high, high);
  if (high > data_.peak) {
    data_.peak = high;
    data_.peakMove = added_ + (std::find(coins.begin(), coins.end(), high) - coins.begin()) + 1;
  }
  added_ += static_cast<std::int64_t>(coins.size());
  column.lastMove = added_;
  data_.lastCoins = coins.back();
}

void ChartBuilder::add(std::span<const std::int32_t> coins) {
  if (!coins.empty() && added_ == 0) {
    data_.stake = stakeBefore(coins[0]);
    data_.peak = data_.stake;
  }
  while (!coins.empty()) {
    if (added_ == columnEnd_) startColumn(coins[0]);
    const auto room = static_cast<std::size_t>(
        std::min<std::int64_t>(columnEnd_ - added_, static_cast<std::int64_t>(coins.size())));
    addToColumn(coins.first(room));
    coins = coins.subspan(room);
  }
}

ChartData ChartBuilder::finish() && {
  data_.moves = added_;
  data_.ruined = data_.lastCoins == 0;
  data_.low = data_.columns.front().low;
  data_.high = data_.columns.front().high;
  for (const Column& column : data_.columns) {
    data_.low = std::min(data_.low, column.low);
    data_.high = std::max(data_.high, column.high);
  }
  return std::move(data_);
}

EmptyLogError::EmptyLogError(const std::string& fileName)
    : std::runtime_error("В файле \"" + fileName +
                         "\" нет ни одного хода: сыграйте игру с отметкой «Записывать в БД»") {}

ChartData readChartData(platform::FileSystem& fileSystem, const std::string& name, int columns) {
  // A logged game writes the log under this lock: without it the chart could draw the start
  // of a game still being played.
  const auto lock = records::lockGameFiles(fileSystem, name, records::GameLockPatience);
  // The columns are laid out before the first record comes, so the length is taken first.
  std::int64_t records = 0;
  {
    const auto file = fileSystem.openForReading(name);
    records = static_cast<std::int64_t>(file->size() / records::RecordSize);
    file->close();
  }
  if (records == 0) throw EmptyLogError(name);
  ChartBuilder builder(records, columns);
  // The chart only reads the log, so a log the user may not write is drawn too.
  records::MoveLogReader reader(fileSystem, name, records::MoveLogReader::Access::Reading);
  for (auto piece = reader.next(); !piece.empty(); piece = reader.next()) builder.add(piece);
  reader.close();
  if (builder.empty()) throw EmptyLogError(name);  // cut short since its length was taken
  return std::move(builder).finish();
}

}  // namespace chart
