#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_handle.h"

namespace keldrim {

// A file open for reading. Bytes pass through unchanged. The field reader takes them a byte at
// a time, up to the first Ctrl-Z (code 26), which ends the file; lines are read by the drawing
// layer's line reader, from raw bytes at an offset. Movable, not copyable; closes itself when
// destroyed.
class InputFile {
 public:
  // Bytes read from the disk at a time for the field reader.
  static constexpr std::size_t kBufferSize = 64 * 1024;

  InputFile(InputFile&&) noexcept = default;
  InputFile& operator=(InputFile&&) noexcept = default;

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
  // The bytes in the file so far, those still waiting in the buffer counted.
  std::uint64_t size() const;
  // Cuts the file back to its first `size` bytes (it has at least that many), once the buffer
  // is written out. Only for a file that appends, whose writing then goes on at the new end.
  void cutBackTo(std::uint64_t size);

 private:
  friend class FileSystem;
  OutputFile(std::string name, std::unique_ptr<FileHandle> handle, bool appends);
  void flush();
  void writeThroughDisk(std::string_view bytes);
  void writeOut(std::string_view bytes);
  void failIfClosed() const;

  std::string name_;
  std::unique_ptr<FileHandle> handle_;  // none once closed
  // Not filled ahead: a batch opens a file for each element, and only the bytes written count.
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  std::size_t used_ = 0;  // bytes of buffer_ waiting to be written
  bool appends_ = false;  // opened for appending: every write goes to the end
};

// The files the program reads and writes. Each kind of file system (the disk; for tests, a
// twin that fails a chosen call) opens the handles of its files and answers for its names; the
// buffers and the drawings' rules above the handles are the same for all. Every failure throws
// Failure with a plain cause.
class FileSystem {
 public:
  FileSystem() = default;
  virtual ~FileSystem() = default;
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  InputFile openForReading(std::string_view name);
  // Creates the file, or empties it when it exists.
  OutputFile openForWriting(std::string_view name);
  // Creates the file when it is missing; writing goes on at its end.
  OutputFile openForAppending(std::string_view name);
  // Reads `bytes` as a file named `name` (for messages), with every rule of a file on the disk;
  // the caller keeps the bytes unchanged while the file is open. It is in no folder, so no
  // other file can be it.
  InputFile readFromMemory(std::string_view name, std::string_view bytes);
  // Another writer on the file that `file` appends to, writing on at its end, after `file`
  // has written out what it still holds in its buffer.
  OutputFile openForAppending(OutputFile& file);

  // The open file that `name` leads to, opened for `mode`; for writing, emptied.
  virtual std::unique_ptr<FileHandle> openHandle(std::string_view name, OpenMode mode) = 0;
  // Deleting a missing file is a failure.
  virtual void remove(std::string_view name) = 0;
  // True when the name leads to something on the disk (a file or a folder, links followed).
  virtual bool exists(std::string_view name) const = 0;
  // True when both names name one existing file (any letter case, "./", a link).
  virtual bool sameFile(std::string_view a, std::string_view b) const = 0;
  // The path that `name` denotes: each part matched without regard to case where the exact
  // spelling does not exist; parts that match nothing keep the spelling given.
  virtual std::filesystem::path resolve(std::string_view name) const = 0;
  // Creates a new folder of the program's own inside the current folder (readable by the user
  // alone), under a name that starts with `prefix` (a plain name, no folder part) followed by
  // random letters and matches no existing name; returns that name.
  virtual std::string createPrivateFolder(std::string_view prefix) = 0;
  // Removes a folder made by createPrivateFolder, with everything in it. Never fails.
  virtual void removePrivateFolder(std::string_view name) noexcept = 0;
};

// The files of the current folder, with the rules of the drawings' home system: names are
// relative to the current folder and matched without regard to case (an exact match first; of
// several names that differ only in case, the first in byte order); a new file takes the name
// as typed. A file that is open in the program cannot be opened again for writing or
// appending, nor deleted, judged by the file's identity, not by the spelling of its name.
class DiskFileSystem final : public FileSystem {
 public:
  explicit DiskFileSystem(std::filesystem::path currentFolder);

  std::unique_ptr<FileHandle> openHandle(std::string_view name, OpenMode mode) override;
  void remove(std::string_view name) override;
  bool exists(std::string_view name) const override;
  bool sameFile(std::string_view a, std::string_view b) const override;
  std::filesystem::path resolve(std::string_view name) const override;
  std::string createPrivateFolder(std::string_view prefix) override;
  void removePrivateFolder(std::string_view name) noexcept override;

  const std::filesystem::path& currentFolder() const { return currentFolder_; }

 private:
  std::unique_ptr<FileHandle> openForInput(std::string_view name);
  std::unique_ptr<FileHandle> openForOutput(std::string_view name, OpenMode mode);
  std::optional<FileIdentity> identityOfName(std::string_view name) const;

  std::filesystem::path currentFolder_;
  std::shared_ptr<OpenFileRegistry> registry_;
};

}  // namespace keldrim
