// The peak text's decimal separator comes from the user's regional settings. This program
// is built and run once for Russian and once for English settings; the suite is named after
// the settings so that the two runs are two tests.
#include "window/testing/form1_fixture.h"

namespace {

class GAME110_LOCALE_SUITE : public window::testing::Form1Test {};

TEST_F(GAME110_LOCALE_SUITE, ThePeakRatioUsesTheSeparatorOfTheRegionalSettings) {
  openWindow();
  playGame('1');  // from seed 0 with a stake of 10: a peak of 12 on move 8
  const std::string expectedEnd =
      std::string("возросло бы при этом в  1") + GAME110_EXPECTED_SEPARATOR + "2  раз";
  const std::string& peakText = form().Label3->caption();
  ASSERT_GE(peakText.size(), expectedEnd.size());
  EXPECT_EQ(peakText.substr(peakText.size() - expectedEnd.size()), expectedEnd) << peakText;
  EXPECT_EQ(peakText.rfind("У вас было максимальное количество монет:  12   ,\r", 0), 0u);
}

}  // namespace
