#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/held_back_copy.h"
#include "platform/file_system.h"

namespace keldrim {

// copyAllButLast for rules without a tag that passes at once: the lines that pass on are all
// the lines but the last `held`, so everything before the last `held` line ends seen so far goes
// out in blocks straight from the read window. Only a block with a byte that changes on the way
// out (a CR without its LF, an empty line that is left out) is taken line by line.
std::vector<std::string> copyAllButLastInBlocks(InputFile& input, std::uint64_t start,
                                                OutputFile* output, std::size_t held,
                                                HeldBackRules rules);

}  // namespace keldrim
