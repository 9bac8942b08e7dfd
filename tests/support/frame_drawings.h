#pragma once
// Drawings of many frames, written a block at a time.

#include <filesystem>
#include <fstream>
#include <string>

namespace keldrim::testing {

// A Bit Text animation's frames as the animator lays them out (a style line before each
// record, two records a frame), moving one unit a frame.
inline void writeBitTextFrames(const std::filesystem::path& path, int frames) {
  std::ofstream out(path, std::ios::binary);
  std::string block;
  for (int k = 0; k < frames; ++k) {
    const std::string record = "BIT," + std::to_string(k) + ",200,KELDRIM,big\r\n";
    block += "STY,2,14,1\r\n" + record + "STY,2,12,1\r\n" + record;
    if (block.size() > (1 << 20)) {
      out << block;
      block.clear();
    }
  }
  out << block;
}

}  // namespace keldrim::testing
