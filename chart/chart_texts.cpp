/*
 * Builds the chart's Russian texts from a ChartData, with counts written by game::intText.
 * logIsCut decides whether the title and the peak label add a note that only the logged moves were
 * counted.
 */
#include "chart/chart_texts.h"

#include "game/rules.h"
#include "game/texts.h"

namespace chart {

namespace {

using game::intText;

}  // namespace

// Both must hold. A ruined game whose last move falls exactly at the limit is whole, not cut.
bool logIsCut(const ChartData& data) {
  return data.moves >= game::MaxLoggedMoves && !data.ruined;
}

std::string chartTitle(const ChartData& data) {
  std::string title = "Монеты после каждого хода последней записанной игры";
  if (logIsCut(data))
    title += "\n(записаны первые " + intText(data.moves) + " ходов, игра шла дальше)";
  return title;
}

std::string stakeLineName(const ChartData& data) {
  return "Ваша ставка: " + intText(data.stake) + " монет";
}

std::string peakLabel(const ChartData& data) {
  // A peak at move 0 or before means the stake held before move 1 is the peak. The label then
  // gives data.stake and move 0, not data.peak.
  if (data.peakMove <= 0)
    return "Вы имели " + intText(data.stake) + " монет,\n" +
           "когда число сделанных ходов было равно: 0\n" +
           "Лучше было вообще не начинать эту игру, не делать ни одного хода.";
  std::string text = "У вас было максимальное количество монет: " + intText(data.peak) + ",\n";
  text += "когда число сделанных ходов было равно: " + intText(data.peakMove) + "\n";
  text += "Именно тогда вам надо было окончить игру!";
  if (logIsCut(data)) text += "\n(среди записанных ходов)";
  return text;
}

std::string readFailureText(const platform::InOutError& error) {
  if (error.operation() == platform::FileOperation::Open &&
      error.reason() == platform::FileError::NotFound)
    return "В текущей папке нет файла \"" + error.fileName() +
           "\": сыграйте игру с отметкой «Записывать в БД» или запустите график из папки игры";
  return error.what();
}

std::string savedText(const std::string& fileName) {
  return "Сохранено: " + fileName;
}

std::string ruinLabel(const ChartData& data) {
  return "Вы проиграли все свои " + intText(data.stake) + " монет\n" +
         "Число сделанных ходов равно: " + intText(data.moves);
}

}  // namespace chart
