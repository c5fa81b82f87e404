// block_table_maker FILE: writes the C++ source of BlockTable to FILE. Run while the game
// library is built; the table takes seconds to compute, so it uses every core.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "game/fast_blocks.h"

namespace {

using game::BlockCount;
using game::DrawnDigits;
using game::RunSummary;

// table[digit * BlockCount + block]; each worker takes every threads-th block.
std::vector<RunSummary> computeTable() {
  std::vector<RunSummary> table(static_cast<std::size_t>(DrawnDigits) * BlockCount);
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned first = 0; first < threads; ++first) {
    workers.emplace_back([&table, first, threads] {
      for (auto block = static_cast<std::int32_t>(first); block < BlockCount;
           block += static_cast<std::int32_t>(threads))
        for (std::uint8_t digit = 0; digit < DrawnDigits; ++digit)
          table[static_cast<std::size_t>(digit) * BlockCount + block] =
              game::summarizeBlock(block, digit);
    });
  }
  for (std::thread& worker : workers) worker.join();
  return table;
}

void writeTable(std::ostream& out, const std::vector<RunSummary>& table) {
  out << "// Made by block_table_maker while building; do not edit.\n"
         "#include \"game/fast_blocks.h\"\n\n"
         "namespace game {\n\n"
         "const RunSummary BlockTable[DrawnDigits][BlockCount] = {\n";
  for (std::int32_t digit = 0; digit < DrawnDigits; ++digit) {
    out << "  {\n";
    for (std::int32_t block = 0; block < BlockCount; ++block) {
      const RunSummary& s = table[static_cast<std::size_t>(digit) * BlockCount + block];
      out << "    {" << s.net << ", " << s.low << ", " << s.high << ", " << s.highAt << "},\n";
    }
    out << "  },\n";
  }
  out << "};\n\n}  // namespace game\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: block_table_maker FILE\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  writeTable(out, computeTable());
  out.close();
  if (!out) {
    std::cerr << "block_table_maker: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
