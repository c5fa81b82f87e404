// block_table_maker DIGIT FILE: writes to FILE the row of BlockTable for DIGIT, the summaries
// of its blocks as the C++ initialiser that game/block_table.cpp includes. Run while the game
// library is built, once for each digit: each takes seconds, and the build runs them side by
// side, as many at once as it runs jobs.
#include <fstream>
#include <iostream>
#include <string_view>

#include "game/fast_blocks.h"

int main(int argc, char** argv) {
  const std::string_view digit = argc == 3 ? argv[1] : "";
  if (digit.size() != 1 || digit[0] < '0' || digit[0] >= '0' + game::DrawnDigits) {
    std::cerr << "usage: block_table_maker DIGIT FILE\n";
    return 2;
  }
  std::ofstream out(argv[2]);
  out << "// Made by block_table_maker while building; do not edit.\n{\n";
  for (std::int32_t block = 0; block < game::BlockCount; ++block) {
    const game::RunSummary s =
        game::summarizeBlock(block, static_cast<std::uint8_t>(digit[0] - '0'));
    out << "  {" << s.net << ", " << s.low << ", " << s.high << ", " << s.highAt << "},\n";
  }
  out << "},\n";
  out.close();
  if (!out) {
    std::cerr << "block_table_maker: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
