#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace keldrim {

// A text file open for writing or appending. Lines are written with CR LF. Output is buffered
// (this is the program's one write buffer); close() writes out what is left and throws Failure
// when the disk refuses it. Destroying an open file closes it without reporting errors (only on
// the way out of a failure). Movable, not copyable; it cannot be assigned to, which would have
// to close the file it held without a word.
class OutputFile {
 public:
  // Bytes gathered before they go to the disk in one write.
  static constexpr std::size_t kBufferSize = 1024 * 1024;

  OutputFile(OutputFile&&) noexcept = default;
  OutputFile& operator=(OutputFile&&) = delete;
  ~OutputFile();

  // Writes the line followed by CR LF.
  void writeLine(std::string_view line);
  // Writes the bytes as they stand. Inline where they fit in the buffer: a copy writes millions
  // of short pieces.
  void write(std::string_view bytes) {
    if (handle_ && !bytes.empty() && bytes.size() <= kBufferSize - used_) {
      std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
      return;
    }
    writeThroughDisk(bytes);
  }

  void close();

  const std::string& name() const { return name_; }

 private:
  friend class FileSystem;
  friend class OutputReplacement;
  OutputFile(std::string name, std::unique_ptr<FileHandle> handle);
  void flush();
  void writeThroughDisk(std::string_view bytes);
  void writeOut(std::string_view bytes);
  void failIfClosed() const;

  std::string name_;
  std::unique_ptr<FileHandle> handle_;  // none once closed
  // Not filled ahead: a batch opens a file for each element, and only the bytes written count.
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  std::size_t used_ = 0;  // bytes of buffer_ waiting to be written
};

}  // namespace keldrim
