// The result texts that the window shows after a game and on activation. Texts are UTF-8;
// a lone CR (character 13) separates the lines of one text. All functions are pure and
// independent of the C locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/rules.h"

namespace game {

inline constexpr char LineBreak = '\r';

// Plain decimal: a leading minus for negatives, no grouping, no padding.
std::string intText(std::int64_t value);

// peak / stake in general format with 15 significant digits, with decimalSeparator in place
// of the point. REQUIRES: stake != 0.
std::string ratioText(std::int32_t peak, std::int32_t stake, std::string_view decimalSeparator);

std::string composeOutcomeText(const GameOutcome& outcome);
std::string composePeakText(const GameOutcome& outcome, std::string_view decimalSeparator);
std::string composeTotalText(std::int32_t total);

}  // namespace game
