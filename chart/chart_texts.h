// The chart's Russian texts: titles, axis names and the marks' labels. The marks speak in
// the words of the game's own result texts, so that the picture says what the window said.
// Lines are separated by '\n'. No Qt.
#pragma once

#include <string>

#include "chart/chart_model.h"
#include "platform/errors.h"

namespace chart {

inline constexpr const char* WindowTitle = "График последней игры";
inline constexpr const char* MoveAxisTitle = "Ход";
inline constexpr const char* CoinsAxisTitle = "Монеты";

// Whether the log stops short of the game: it is full and the coins had not run out, so the
// game went on beyond the moves that were logged.
bool logIsCut(const ChartData& data);

std::string chartTitle(const ChartData& data);

// The legend, in the words a player uses (the window's stake choice is «Ваша ставка»): the
// coins, however they are drawn, and the stake the game began with.
inline constexpr const char* CoinsSeriesName = "Ваши монеты";
std::string stakeLineName(const ChartData& data);

// The label at the peak: the moment the player should have stopped, or, when the coins never
// rose above the stake, that the game was better not begun; its lines in the order of the
// window's peak text.
std::string peakLabel(const ChartData& data);

// The word beside the save button once the picture is written: "Сохранено: " and its name.
std::string savedText(const std::string& fileName);

// What the user reads when the log cannot be read: a missing log is told as such, any other
// failure by the file layer's message.
std::string readFailureText(const platform::InOutError& error);

// The label at the last move of a ruined game. REQUIRES: data.ruined.
std::string ruinLabel(const ChartData& data);

}  // namespace chart
