#pragma once

#include <cstdint>
#include <string>

#include "animators/job.h"
#include "animators/job_input.h"
#include "batch/scratch_folder.h"
#include "drawing/line_reader.h"
#include "platform/file_system.h"

namespace keldrim {

// A block of at most this many bytes of the drawing is held in memory; a larger one goes to a
// scratch file, so that memory stays bounded whatever the element's size.
constexpr std::uint64_t kBlockMemoryLimit = 1 << 20;

// The lines of eleven blanks that begin every block, ahead of the element's own.
constexpr std::uint64_t kBlockLeadLines = 3;

// What each element in turn is animated from: three lines of eleven blanks, then the
// element's lines. A block is written once and read as often as the detection and the
// animator open it, until the next element's block takes its place.
class BlockFile final : public JobInput {
 public:
  // Blocks of more than `memoryLimit` bytes of the drawing go to a file in `scratch`.
  BlockFile(FileSystem& files, const ScratchFolder& scratch,
            std::uint64_t memoryLimit = kBlockMemoryLimit);
  ~BlockFile();
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;

  // The block of the next `lines` lines of `drawing`, which take `bytes` bytes there, in place
  // of the block before; `name` is what its messages call it (the element, in the user's words).
  void write(LineReader& drawing, std::uint64_t lines, std::uint64_t bytes, std::string name);
  InputFile open() override;
  // The name the block's messages give.
  const std::string& name() const { return name_; }

 private:
  void removeScratchFile();

  FileSystem& files_;
  const ScratchFolder& scratch_;
  const std::string scratchName_;
  const std::uint64_t memoryLimit_;
  std::string blockBytes_;  // the block, when it is held in memory
  bool inMemory_ = false;   // else the block is the scratch file
  bool scratchFileExists_ = false;
  std::string name_;
};

}  // namespace keldrim
