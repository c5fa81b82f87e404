#include "chart/free_place.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using chart::Occupancy;
using chart::PixelPoint;
using chart::PixelRect;

constexpr PixelRect Area{0, 0, 100, 50};

TEST(FreePlaceTest, ABoxStandsOffWhatIsTakenByTheGapAndAsNearAsItCan) {
  Occupancy taken(Area);
  // A wall of columns 40..59, rows 10..49: the point at its top, in the middle.
  taken.take(PixelRect{40, 10, 20, 40});
  // 10 x 5 fits above the wall, its bottom row 2 rows above it, centred on the point.
  EXPECT_EQ(taken.nearestFree(10, 5, 2, {50, 10}), (PixelRect{45, 3, 10, 5}));
  // 30 wide does not fit on the 10 rows above with a gap of 4 (2 rows left); beside the wall
  // it does, the left of it nearer and as near as the right.
  EXPECT_EQ(taken.nearestFree(30, 8, 4, {50, 10}), (PixelRect{6, 2, 30, 8}));
  // Below a taken row the gap is kept as well.
  Occupancy ceiling(Area);
  ceiling.take(PixelRect{0, 0, 100, 1});
  EXPECT_EQ(ceiling.nearestFree(10, 5, 3, {50.5, 2}), (PixelRect{45, 4, 10, 5}));
  // Nothing free: the whole area is taken.
  taken.take(PixelRect{0, 0, 100, 50});
  EXPECT_EQ(taken.nearestFree(1, 1, 0, {50, 10}), std::nullopt);
  // A box larger than the area never fits.
  EXPECT_EQ(Occupancy(Area).nearestFree(101, 1, 0, {0, 0}), std::nullopt);
}

TEST(FreePlaceTest, ALineTakesEveryRowItCrossesInEachColumn) {
  Occupancy taken(Area);
  // From (10, 40) up to (12, 0): steep, so column 10 and 11 take most of the rows.
  const std::vector<PixelPoint> line{{10, 40}, {12, 0}, {90, 0}};
  taken.takeLine(line, 1);
  // A box 30 rows tall fits in none of the columns 9..12, which the steep part crosses.
  EXPECT_EQ(taken.nearestFree(1, 30, 0, {11, 20}), (PixelRect{8, 0, 1, 30}));
  // The flat part takes row 0 alone.
  EXPECT_EQ(taken.nearestFree(1, 1, 0, {50.5, 0.5}), (PixelRect{50, 1, 1, 1}));
  // Below the line's start column 10 is free again.
  EXPECT_EQ(taken.nearestFree(1, 1, 0, {10.5, 48.5}), (PixelRect{10, 48, 1, 1}));
  EXPECT_EQ(taken.nearestFree(1, 1, 0, {10.5, 39.5}), (PixelRect{10, 41, 1, 1}));
}

TEST(FreePlaceTest, TheRangeLeavesTheRoomAskedForAboveAndBelow) {
  // 100 pixels, 20 above and 30 below: the values 0..100 on the 50 between.
  const auto range = chart::rangeWithRoom(0, 100, 100, 20, 30, 10);
  ASSERT_TRUE(range);
  EXPECT_DOUBLE_EQ(range->first, -60);
  EXPECT_DOUBLE_EQ(range->second, 140);
  // Fewer pixels than asked for the values: no range.
  EXPECT_EQ(chart::rangeWithRoom(0, 100, 100, 50, 45, 10), std::nullopt);
}

}  // namespace
