/*
 * Builds the result texts as UTF-8 strings. intText and ratioText render numbers with
 * std::to_chars. The compose functions join fixed phrases and those numbers, with LineBreak
 * between lines. composeOutcomeText picks its wording by ruined, and composePeakText picks one of
 * two private builders by peakMove. No state is kept between calls, so they may be called in any
 * order.
 */
#include "game/texts.h"

#include <charconv>
#include <system_error>

namespace game {

std::string intText(std::int64_t value) {
  // 24 chars hold any int64: at most 19 digits plus a minus sign. So to_chars cannot run out of
  // room, and result.ptr marks the end of the digits.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ratioText(std::int32_t peak, std::int32_t stake, std::string_view decimalSeparator) {
  // Dividing in double keeps the fraction, and the header requires stake != 0. For example, 31 /
  // 30 prints with 15 significant digits as 1.03333333333333.
  const double quotient = static_cast<double>(peak) / static_cast<double>(stake);
  char buffer[64];
  // to_chars ignores the C locale, which the window toolkit changes at start-up.
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, quotient, std::chars_format::general, 15);
  // Each '.' that to_chars wrote is swapped for the separator, which may be longer than one char.
  // For example, 1.5 with "," becomes "1,5". All other chars are copied as they are.
  std::string text;
  for (const char* p = buffer; p != result.ptr; ++p) {
    if (*p == '.')
      text += decimalSeparator;
    else
      text += *p;
  }
  return text;
}

std::string composeOutcomeText(const GameOutcome& outcome) {
  std::string text;
  // A ruined game has no final coins line, so this branch returns after two lines.
  if (outcome.ruined) {
    text += "Вы проиграли все свои " + intText(outcome.stake) + " монет";
    text += LineBreak;
    text += "Число сделанных ходов равно:  " + intText(outcome.moves);
    return text;
  }
  text += "Удивительно! Вы не проиграли свои " + intText(outcome.stake) + " монет до конца игры!";
  text += LineBreak;
  text += "Число сделанных ходов равно:  " + intText(outcome.moves);
  text += LineBreak;
  text += "Число ваших монет в конце игры:  " + intText(outcome.coins);
  return text;
}

namespace {

// Chosen when peakMove is not positive. Both operands are widened to 64 bits so that peak minus
// stake cannot overflow int32. It prints 0 when peak equals stake.
std::string failurePeakText(const GameOutcome& outcome) {
  std::string text;
  text += "Вы имели  " + intText(outcome.stake) + " монет, ";
  text += LineBreak;
  text += "когда число сделанных ходов было равно:  " + intText(outcome.peakMove);
  text += LineBreak;
  text += "Вы имели полную неудачу в этой игре.";
  text += LineBreak;
  text += "Лучше было вообще не начинать эту игру, не делать ни одного хода.";
  text += LineBreak;
  text += LineBreak;
  text += "Ваш максимальный выигрыш в этой игре равен:  " +
          intText(std::int64_t{outcome.peak} - outcome.stake);
  return text;
}

// gain is computed once and printed twice. For example, peak 15 and stake 10 give a gain of 5 and
// a ratio of "1,5" with ",".
std::string bestMomentPeakText(const GameOutcome& outcome, std::string_view decimalSeparator) {
  const std::string gain = intText(std::int64_t{outcome.peak} - outcome.stake);
  std::string text;
  text += "У вас было максимальное количество монет:  " + intText(outcome.peak) + "   ,";
  text += LineBreak;
  text += "когда число сделанных ходов было равно:     " + intText(outcome.peakMove);
  text += LineBreak;
  text += LineBreak;
  text += "Именно тогда вам надо было окончить игру!";
  text += LineBreak;
  text += "Именно тогда вы могли получить максимальный выигрыш:    " + gain;
  text += LineBreak;
  text += LineBreak;
  text += "Ваш максимальный выигрыш в этой игре:   " + gain;
  text += LineBreak;
  text += "Ваше первоначальное количество монет возросло бы при этом в  " +
          ratioText(outcome.peak, outcome.stake, decimalSeparator) + "  раз";
  return text;
}

}  // namespace

std::string composePeakText(const GameOutcome& outcome, std::string_view decimalSeparator) {
  // Only a positive peakMove leads to the text with the ratio, so the failure text never calls
  // ratioText.
  if (outcome.peakMove <= 0) return failurePeakText(outcome);
  return bestMomentPeakText(outcome, decimalSeparator);
}

// A non-negative total is a loss and is printed as it is. A negative one is a win, printed as its
// magnitude: -25 gives 25.
std::string composeTotalText(std::int32_t total) {
  // The magnitude is taken in 64 bits, so the most negative total prints as 2147483648.
  if (total >= 0) return "Вы проиграли всего: " + intText(total);
  return "Ваш выигрыш: " + intText(-std::int64_t{total});
}

}  // namespace game
