// The held-back copy over any drawing, at a block size and with rules that the input's first
// bytes choose, against the plain model of the line rules: the same bytes out, the same held
// lines (with their numbers), the same last line that went out at once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "drawing/held_back_copy.h"
#include "platform/disk_file_system.h"
#include "support/line_model.h"
#include "support/temp_folder.h"

namespace {

bool keptInBatch(std::string_view line) {
  return !line.empty() && !line.starts_with("   ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace keldrim;
  if (size < 3) return 0;
  // Small blocks put every byte at a block edge somewhere; larger ones hold long runs of lines.
  const std::size_t block = data[0] < 128 ? 1 + data[0] : 16 * std::size_t{data[0]};
  const std::size_t held = data[1] % 8;
  const unsigned choice = data[2] % 6;
  const std::string drawing(reinterpret_cast<const char*>(data + 3), size - 3);
  testing::ModelRules model;
  if (choice == 1) model.emptyLineWhileFilling = true;
  if (choice == 2) model.dropEmptyLines = true;
  if (choice == 3) model = {.emptyLineWhileFilling = true, .tag = "STY"};
  if (choice == 4) model.keeps = keptInBatch;
  if (choice == 5) model = {.dropEmptyLines = true, .dropTag = "   "};
  const HeldBackRules rules{.emptyLineWhileFilling = model.emptyLineWhileFilling,
                            .dropEmptyLines = model.dropEmptyLines,
                            .passAtOnceTag = model.tag,
                            .dropTag = model.dropTag,
                            .keeps = model.keeps};

  testing::TempFolder folder;
  DiskFileSystem files(folder.path());
  std::string heldText;
  bool atOnce = false;
  {
    InputFile input = files.readFromMemory("IN.TFX", drawing);
    OutputFile output = files.openForWriting("OUT.TFX");
    LineReader reader(input, 0, LineReader::kNoEnd, LineReader::kDefaultHeadCap, block);
    const HeldBack back = copyAllButLast(reader, &output, held, rules);
    atOnce = back.lastWentOutAtOnce;
    const HeldLines lines = textOf(reader, back.held);
    for (std::size_t k = 0; k < lines.size(); ++k)
      heldText += std::to_string(back.held[k].number) + ' ' + std::string(lines[k]) + '\n';
    output.close();
  }
  const testing::ModelCopy expected = testing::modelCopy(drawing, held, model);
  std::string expectedHeld;
  for (std::size_t k = 0; k < expected.held.size(); ++k)
    expectedHeld += std::to_string(expected.heldNumbers[k]) + ' ' + expected.held[k] + '\n';
  fuzz::check(folder.read("OUT.TFX") == expected.copied, "the copied bytes follow the model");
  fuzz::check(heldText == expectedHeld, "the held lines and their numbers follow the model");
  fuzz::check(atOnce == expected.lastWentOutAtOnce, "the last line went out at once as modelled");
  return 0;
}
