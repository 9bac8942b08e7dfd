#include "batch/block_file.h"

#include <string_view>
#include <utility>

#include "platform/failure.h"

namespace keldrim {

namespace {

// Every block starts with three lines of eleven blanks, which the final filter drops again
// wherever an animator passes them on.
constexpr std::string_view kBlockLead = "           ";
constexpr std::string_view kBlockFileName = "KEL.DAT";

// Hands `take` each line of a block: the three lead lines, then the `lines` lines at the
// reading position of `drawing`.
template <class Lead, class Take>
void forEachBlockLine(LineReader& drawing, std::uint64_t lines, Lead lead, Take take) {
  for (std::uint64_t k = 0; k < kBlockLeadLines; ++k) lead(kBlockLead);
  for (std::uint64_t k = 0; k < lines; ++k) {
    if (!drawing.next()) fail("Input past end of file in " + drawing.name());
    take(drawing.place());
  }
}

}  // namespace

BlockFile::BlockFile(FileSystem& files, const ScratchFolder& scratch, std::uint64_t memoryLimit)
    : files_(files),
      scratch_(scratch),
      scratchName_(scratch.file(kBlockFileName)),
      memoryLimit_(memoryLimit) {}

BlockFile::~BlockFile() {
  try {
    removeScratchFile();
  } catch (const Failure&) {
    // The scratch folder goes at the end with whatever is still in it.
  }
}

void BlockFile::write(LineReader& drawing, std::uint64_t lines, std::uint64_t bytes,
                      std::string name) {
  // A scratch file from before is never emptied and written again: on ext4 that costs far
  // more than a new file, and forces the bytes to the disk when the file is closed.
  removeScratchFile();
  inMemory_ = bytes <= memoryLimit_;
  name_ = std::move(name);
  if (inMemory_) {
    // The room is kept from block to block.
    blockBytes_.clear();
    forEachBlockLine(
        drawing, lines,
        [this](std::string_view line) {
          blockBytes_ += line;
          blockBytes_ += "\r\n";
        },
        [this, &drawing](const LinePlace& line) {
          drawing.append(line.start, line.textEnd, blockBytes_);
          blockBytes_ += "\r\n";
        });
    return;
  }
  OutputFile block = scratch_.openForWriting(kBlockFileName);
  scratchFileExists_ = true;
  forEachBlockLine(
      drawing, lines, [&block](std::string_view line) { block.writeLine(line); },
      [&block, &drawing](const LinePlace& line) { drawing.copyLine(line, block); });
  block.close();
}

InputFile BlockFile::open() {
  return inMemory_ ? files_.readFromMemory(name_, blockBytes_)
                   : files_.openForReading(scratchName_);
}

void BlockFile::removeScratchFile() {
  if (!scratchFileExists_) return;
  scratchFileExists_ = false;
  files_.remove(scratchName_);
}

}  // namespace keldrim
