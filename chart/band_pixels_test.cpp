#include "chart/band_pixels.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using chart::Column;
using chart::LinearMap;
using chart::PixelSpan;

struct BandCase {
  const char* name;
  std::vector<Column> columns;  // {firstMove, lastMove, low, high}
  LinearMap x;
  LinearMap y;
  std::vector<PixelSpan> expected;  // {x, top, bottom}
};

// Coins 0..100 from row 100 up to row 0, as on a chart.
constexpr LinearMap Rows{100, -1};

class BandPixelsTest : public testing::TestWithParam<BandCase> {};

TEST_P(BandPixelsTest, FillsEachPixelColumnFromTheHighestToTheLowestCoinsThatTouchIt) {
  const BandCase& c = GetParam();
  EXPECT_EQ(chart::bandPixels(c.columns, c.x, c.y), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, BandPixelsTest,
    testing::Values(
        // Two moves a pixel: each pixel column holds two columns' extremes.
        BandCase{"ColumnsNarrowerThanAPixel",
                 {{1, 1, 10, 20}, {2, 2, 30, 40}, {3, 3, 5, 6}, {4, 4, 50, 90}},
                 {0, 0.5},
                 Rows,
                 {{0, 60, 90}, {1, 10, 95}}},
        // A spike of one move among thousands stands as high as it went.
        BandCase{"ASpikeInAWideColumn",
                 {{1, 4000, 10, 99}, {4001, 8000, 10, 12}},
                 {0, 1.0 / 4000},
                 Rows,
                 {{0, 1, 90}, {1, 88, 90}}},
        // Columns a pixel and a half wide: the pixel they share takes both.
        BandCase{"ABoundaryInsideAPixel",
                 {{1, 3, 10, 20}, {4, 6, 40, 50}},
                 {0, 0.5},
                 Rows,
                 {{0, 80, 90}, {1, 50, 90}, {2, 50, 60}}},
        // Columns wider than a pixel cover every pixel they cross, from an offset plot.
        BandCase{"ColumnsWiderThanAPixel",
                 {{1, 2, 0, 100}, {3, 4, 50, 50}},
                 {10.25, 0.75},
                 Rows,
                 {{10, 0, 100}, {11, 0, 100}, {12, 50, 51}, {13, 50, 51}}},
        // Coins on a fractional row: rounded outwards, a flat column one row tall.
        BandCase{"AFlatColumnIsOneRowTall", {{1, 1, 7, 7}}, {3, 1}, {50.5, -2}, {{3, 36, 37}}},
        // Positions far off the picture are clamped, never turned into an integer out of range.
        BandCase{"HugeCoinsAreClamped",
                 {{1, 1, -2147483647 - 1, 2147483647}},
                 {0, 1},
                 {0, -1e300},
                 {{0, -1000000, 1000000}}},
        // A map of an axis with no length gives no number: taken as 0, never converted.
        BandCase{"PositionsThatAreNoNumberAreTakenAsZero",
                 {{1, 1, 5, 5}},
                 {0, 1},
                 {0, std::numeric_limits<double>::quiet_NaN()},
                 {{0, 0, 1}}}),
    [](const testing::TestParamInfo<BandCase>& info) { return info.param.name; });

}  // namespace
