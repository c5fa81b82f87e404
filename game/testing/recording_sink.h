// For tests: a move sink that keeps in memory every coins value a game hands it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/move_sink.h"

namespace game::testkit {

struct RecordingSink : MoveSink {
  std::vector<std::int32_t> values;
  void accept(std::span<const std::int32_t> coins) override {
    values.insert(values.end(), coins.begin(), coins.end());
  }
};

}  // namespace game::testkit
