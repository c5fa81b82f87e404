#include "game/rules.h"

#include <ostream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

struct StakeCase {
  int item;
  std::int32_t stake;

  friend void PrintTo(const StakeCase& c, std::ostream* out) {
    *out << "item " << c.item << ", stake " << c.stake;
  }
};

class StakeForItem : public testing::TestWithParam<StakeCase> {};

// The stakes are written out here rather than taken from StakeTable, so that a table put in
// another order or given another value does not agree with itself.
TEST_P(StakeForItem, GivesTheStakeOfTheChoiceItemTopToBottom) {
  EXPECT_EQ(game::stakeForItem(GetParam().item), GetParam().stake);
}

INSTANTIATE_TEST_SUITE_P(Items, StakeForItem,
                         testing::Values(StakeCase{0, 10}, StakeCase{1, 20}, StakeCase{2, 30},
                                         StakeCase{3, 40}, StakeCase{4, 50}, StakeCase{5, 100}),
                         [](const auto& info) { return "Item" + std::to_string(info.param.item); });

TEST(StakeChoice, AnItemOutsideTheChoiceThrows) {
  EXPECT_THROW(game::stakeForItem(-1), std::out_of_range);
  EXPECT_THROW(game::stakeForItem(6), std::out_of_range);
}

}  // namespace
