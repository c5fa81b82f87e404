#include "chart/chart_model.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

#include "chart/coin_extremes.h"
#include "game/rules.h"
#include "records/coding.h"
#include "records/move_log_reader.h"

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

// From this many records on, a log is read as two halves side by side: a piece of the
// reader's for each at least.
constexpr std::int64_t SplitFrom = 2 * records::MoveLogReader::PieceBytes / records::RecordSize;

// The chart only reads the log, so a log the user may not write is drawn too.
constexpr auto ForReading = records::MoveLogReader::Access::Reading;

void addAll(records::MoveLogReader& reader, ChartBuilder& builder) {
  for (auto piece = reader.next(); !piece.empty(); piece = reader.next()) builder.add(piece);
  reader.close();
}

// The records of the log name, a log of records records, added to builder, a builder for
// them all: the first half read here, the second side by side on a thread of its own with
// a reader and a builder of its own, joined to builder when both are done. Records that
// come after the length was taken go to the end, as in one pass.
void addInHalves(platform::FileSystem& fileSystem, const std::string& name, std::int64_t records,
                 int columns, ChartBuilder& builder) {
  const std::int64_t half = records / 2;
  records::MoveLogReader reader(fileSystem, name, 0, static_cast<std::uint64_t>(half), ForReading);
  records::MoveLogReader restReader(fileSystem, name, static_cast<std::uint64_t>(half),
                                    std::numeric_limits<std::uint64_t>::max(), ForReading);
  ChartBuilder rest(records, columns, half);
  std::exception_ptr restError;
  auto addRest = [&] {
    try {
      addAll(restReader, rest);
    } catch (...) {
      restError = std::current_exception();
    }
  };
  {
    // Joined on leaving the block, also when the first half raises.
    std::optional<std::jthread> restThread;
    try {
      restThread.emplace(addRest);
    } catch (const std::system_error&) {
      // No thread to be had (the user's process limit reached): the second half is read
      // here, after the first.
    }
    addAll(reader, builder);
    if (!restThread) addRest();
  }
  if (restError) std::rethrow_exception(restError);
  builder.append(std::move(rest));
}

}  // namespace

std::int64_t stakeBefore(std::int32_t firstCoins) {
  const std::int64_t afterMiss = std::int64_t{firstCoins} + game::MissLoss;
  const std::int64_t afterHit = std::int64_t{firstCoins} - game::HitGain;
  if (isStake(afterMiss)) return afterMiss;
  if (isStake(afterHit)) return afterHit;
  return afterMiss;
}

ChartBuilder::ChartBuilder(std::int64_t records, int columns) : ChartBuilder(records, columns, 0) {}

ChartBuilder::ChartBuilder(std::int64_t records, int columns, std::int64_t firstRecord)
    : records_(records),
      columnCount_(std::min<std::int64_t>(columns, records)),
      firstRecord_(firstRecord),
      added_(firstRecord),
      // The column that holds firstRecord, the last whose start is not beyond it.
      nextColumn_(static_cast<std::int64_t>(
          (static_cast<unsigned __int128>(firstRecord + 1) * columnCount_ - 1) / records)),
      columnEnd_(firstRecord) {
  data_.columns.reserve(static_cast<std::size_t>(columnCount_ - nextColumn_));
  // Only the part that holds move 1 knows the stake; a later part looks for its own highest
  // coins, the peak if they beat the part before it.
  if (firstRecord > 0) data_.peak = std::numeric_limits<std::int64_t>::min();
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
    data_.peakMove = added_ + static_cast<std::int64_t>(firstIndexOfHigh(coins, high)) + 1;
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

void ChartBuilder::append(ChartBuilder&& next) {
  if (next.empty() || added_ != next.firstRecord_) return;
  auto columns = std::span<const Column>(next.data_.columns);
  const auto firstOfNext = next.nextColumn_ - static_cast<std::int64_t>(columns.size());
  if (!data_.columns.empty() && firstOfNext == nextColumn_ - 1) {
    Column& cut = data_.columns.back();
    cut.low = std::min(cut.low, columns.front().low);
    cut.high = std::max(cut.high, columns.front().high);
    cut.lastMove = columns.front().lastMove;
    columns = columns.subspan(1);
  }
  data_.columns.insert(data_.columns.end(), columns.begin(), columns.end());
  if (next.data_.peak > data_.peak) {
    data_.peak = next.data_.peak;
    data_.peakMove = next.data_.peakMove;
  }
  data_.lastCoins = next.data_.lastCoins;
  added_ = next.added_;
  nextColumn_ = next.nextColumn_;
  columnEnd_ = next.columnEnd_;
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
  // The columns are laid out before the first record comes, so the length is taken first.
  std::int64_t records = 0;
  {
    const auto file = fileSystem.openForReading(name);
    records = static_cast<std::int64_t>(file->size() / records::RecordSize);
    file->close();
  }
  if (records == 0) throw EmptyLogError(name);
  ChartBuilder builder(records, columns);
  if (records >= SplitFrom) {
    addInHalves(fileSystem, name, records, columns, builder);
  } else {
    records::MoveLogReader reader(fileSystem, name, ForReading);
    addAll(reader, builder);
  }
  if (builder.empty()) throw EmptyLogError(name);  // cut short since its length was taken
  return std::move(builder).finish();
}

}  // namespace chart
