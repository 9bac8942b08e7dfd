#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_handle.h"

namespace keldrim {

// A file open for reading. Bytes pass through unchanged. The field reader takes them a byte at
// a time, up to the first Ctrl-Z (code 26), which ends the file; lines are read by the drawing
// layer's line reader, from raw bytes at an offset. Movable, not copyable; closes itself when
// destroyed.
class InputFile {
 public:
  InputFile(InputFile&&) noexcept = default;
  InputFile& operator=(InputFile&&) noexcept = default;

  // Bytes read from the disk at a time for the field reader.
  static constexpr std::size_t kBufferSize = 64 * 1024;

  // Byte access for the field reader: the next byte (0 to 255), or -1 at the end.
  int peek();
  // Moves past the byte that peek() shows.
  void advance();

  // The size of the file in bytes, Ctrl-Z or not.
  std::uint64_t size() const;
  // Raw bytes from `offset` on, without the Ctrl-Z rule: fills up to `size` bytes and returns
  // how many it read (fewer only at the end of the file). Does not move the reading position.
  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size);

  // The name the file was opened under, for messages.
  const std::string& name() const { return name_; }
  void close();

 private:
  friend class FileSystem;
  InputFile(std::string name, std::unique_ptr<FileHandle> handle, std::size_t bufferSize);
  bool fill();  // reads more bytes into the buffer; false at the end of the file
  bool haveBytes() { return begin_ < end_ || fill(); }

  std::string name_;
  std::unique_ptr<FileHandle> handle_;  // none once closed
  std::size_t bufferSize_;
  std::vector<char> buffer_;       // taken at the first byte asked for
  std::size_t begin_ = 0;          // next unread byte in buffer_
  std::size_t end_ = 0;            // end of the valid bytes in buffer_
  std::uint64_t bufferStart_ = 0;  // file offset of buffer_[0]
  bool ended_ = false;             // a Ctrl-Z or the end of the file was reached
};

}  // namespace keldrim
