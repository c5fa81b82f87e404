// A power cut after each call of saving or first making the total, and before the first,
// and of a save rewritten in place where the directory refuses new files, the disk is full
// or the total has a second hard link: once the power is back the total is the old value or
// the new one, whole, every time, and the new one whenever the save had returned.
#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/fault_injecting_file_system.h"
#include "platform/testing/power_cut_file_system.h"
#include "platform/testing/scratch_directory.h"
#include "records/coding.h"
#include "records/running_total.h"
#include "records/testing/record_bytes.h"

namespace {

using platform::PowerCutFileSystem;

struct PowerCase {
  const char* name;
  std::optional<std::int32_t> oldTotal;  // none: no file yet
  std::int32_t newTotal;
  // The action, on the file system that will lose power.
  std::function<void(platform::FileSystem&)> act;
  // What else stands in the directory, made after the old total.
  void (*prepare)() = nullptr;

  friend void PrintTo(const PowerCase& c, std::ostream* out) { *out << c.name; }
};

class PowerCut : public testing::TestWithParam<PowerCase> {
 protected:
  // Runs the action with the power cut after `calls` calls; returns whether it finished.
  bool runCutAfter(int calls, int* callsMade = nullptr) {
    const PowerCase& c = GetParam();
    std::filesystem::remove("AllSuccess");
    if (c.oldTotal) platform::writeBytes("AllSuccess", records::recordBytes(*c.oldTotal));
    if (c.prepare) c.prepare();
    PowerCutFileSystem power(platform::defaultFileSystem());
    power.cutAfter(calls);
    bool finished = true;
    try {
      c.act(power);
    } catch (const PowerCutFileSystem::PowerOff&) {
      finished = false;
    }
    finished = finished && !power.wentOff();
    power.cut();
    if (callsMade) *callsMade = power.calls();
    return finished;
  }

  platform::ScratchDirectory directory_;
};

TEST_P(PowerCut, LeavesTheOldTotalOrTheNewOneWhole) {
  const PowerCase& c = GetParam();
  int calls = 0;
  ASSERT_TRUE(runCutAfter(INT_MAX, &calls));
  int sawOld = 0, sawNew = 0;
  for (int cut = 0; cut <= calls; ++cut) {
    SCOPED_TRACE("power cut after call " + std::to_string(cut) + " of " + std::to_string(calls));
    const bool finished = runCutAfter(cut);
    if (!c.oldTotal && !std::filesystem::exists("AllSuccess")) {
      EXPECT_FALSE(finished) << "made, yet gone after the cut";
      ++sawOld;
      continue;
    }
    ASSERT_TRUE(std::filesystem::is_regular_file("AllSuccess")) << "AllSuccess is missing";
    const std::string content = platform::readBytes("AllSuccess");
    ASSERT_EQ(content.size(), records::RecordSize) << "AllSuccess is empty or torn";
    const std::int32_t total = records::decodeFixed32(content.data());
    if (finished) {
      EXPECT_EQ(total, c.newTotal) << "the save returned, yet was lost";
    }
    EXPECT_TRUE(total == c.newTotal || (c.oldTotal && total == *c.oldTotal)) << total;
    ++(total == c.newTotal ? sawNew : sawOld);
  }
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  std::cout << c.name << ": " << calls + 1 << " power cuts, " << sawOld << " old, " << sawNew
            << " new\n";
  RecordProperty("cuts", calls + 1);
}

// The in-place rewrite, taken where the directory refuses new files.
void saveInPlace(platform::FileSystem& power) {
  platform::FaultInjectingFileSystem refusing(power);
  using Step = platform::FaultInjectingFileSystem::Step;
  refusing.inject({.step = Step::CreateTemporary, .reason = platform::FileError::AccessDenied});
  records::saveRunningTotal(1000, refusing);
}

// The in-place rewrite taken where the disk is full: the new file is made, its bytes are
// refused, it is removed, and the old one is rewritten.
void saveOnAFullDisk(platform::FileSystem& power) {
  platform::FaultInjectingFileSystem full(power);
  using Step = platform::FaultInjectingFileSystem::Step;
  full.inject({.step = Step::Append, .reason = platform::FileError::NoRoom, .lasting = true});
  records::saveRunningTotal(1000, full);
}

void saveOfAHardLinkedTotal(platform::FileSystem& power) {
  records::saveRunningTotal(1000, power);
}

// A second name for the total, which the save keeps by rewriting the file in place.
void linkTwice() {
  std::filesystem::remove("twin");
  std::filesystem::create_hard_link("AllSuccess", "twin");
}

INSTANTIATE_TEST_SUITE_P(Saves, PowerCut,
                         testing::Values(PowerCase{"Save", -40, 1000,
                                                   [](platform::FileSystem& power) {
                                                     records::saveRunningTotal(1000, power);
                                                   }},
                                         PowerCase{"FirstStartCreate", std::nullopt, -7,
                                                   [](platform::FileSystem& power) {
                                                     records::loadRunningTotal(-7, power);
                                                   }},
                                         PowerCase{"SaveInPlace", -40, 1000, saveInPlace},
                                         PowerCase{"SaveOnAFullDisk", -40, 1000, saveOnAFullDisk},
                                         PowerCase{"SaveOfAHardLinkedTotal", -40, 1000,
                                                   saveOfAHardLinkedTotal, linkTwice}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
