#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldrim {

struct OpenFileRegistry;
struct FileIdentity;

// A file open for reading. Bytes pass through unchanged. The field reader takes them a byte at
// a time, up to the first Ctrl-Z (code 26), which ends the file; lines are read by the drawing
// layer's line reader, from raw bytes at an offset. Movable, not copyable; closes itself when
// destroyed.
class InputFile {
 public:
  // Bytes read from the disk at a time for the field reader.
  static constexpr std::size_t kBufferSize = 64 * 1024;

  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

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
  InputFile(std::string name, int fd, std::shared_ptr<OpenFileRegistry> registry,
            std::uint64_t device, std::uint64_t inode);
  InputFile(std::string name, std::string_view bytes);
  bool isOpen() const { return fd_ >= 0 || memory_ != nullptr; }
  bool fill();  // reads more bytes into the buffer; false at the end of the file
  bool haveBytes() { return begin_ < end_ || fill(); }

  std::string name_;
  int fd_ = -1;
  const char* memory_ = nullptr;  // the bytes of a file read from memory, which has no descriptor
  std::uint64_t memorySize_ = 0;
  std::shared_ptr<OpenFileRegistry> registry_;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;          // next unread byte in buffer_
  std::size_t end_ = 0;            // end of the valid bytes in buffer_
  std::uint64_t bufferStart_ = 0;  // file offset of buffer_[0]
  bool ended_ = false;             // a Ctrl-Z or the end of the file was reached
};

// A text file open for writing or appending. Lines are written with CR LF. Output is buffered;
// close() writes out what is left and throws Failure when the disk refuses it. Destroying an
// open file closes it without reporting errors (only on the way out of a failure).
class OutputFile {
 public:
  // Bytes gathered before they go to the disk in one write.
  static constexpr std::size_t kBufferSize = 256 * 1024;

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Writes the line followed by CR LF.
  void writeLine(std::string_view line);
  // Writes the bytes as they stand.
  void write(std::string_view bytes);
  void close();

  const std::string& name() const { return name_; }
  // The bytes in the file so far, those still waiting in the buffer counted.
  std::uint64_t size() const;
  // Cuts the file back to its first `size` bytes (it has at least that many), once the buffer
  // is written out. Only for a file that appends, whose writing then goes on at the new end.
  void cutBackTo(std::uint64_t size);

 private:
  friend class FileSystem;
  OutputFile(std::string name, int fd, std::shared_ptr<OpenFileRegistry> registry,
             std::uint64_t device, std::uint64_t inode);
  void flush();
  void writeOut(std::string_view bytes);
  void release() noexcept;  // closes the descriptor and leaves the registry, reporting nothing

  std::string name_;
  int fd_ = -1;
  std::shared_ptr<OpenFileRegistry> registry_;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  std::vector<char> buffer_ = std::vector<char>(kBufferSize);
  std::size_t used_ = 0;  // bytes of buffer_ waiting to be written
  bool appends_ = false;  // opened for appending: every write goes to the end
};

// The files of the current folder, with the rules of the drawings' home system: names are
// relative to the current folder and matched without regard to case (an exact match first; of
// several names that differ only in case, the first in byte order); a new file takes the name
// as typed. A file that is open in the program cannot be opened again for writing or
// appending, nor deleted, judged by the file's identity, not by the spelling of its name.
// Every failure throws Failure with a plain cause.
class FileSystem {
 public:
  explicit FileSystem(std::filesystem::path currentFolder);
  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  InputFile openForReading(std::string_view name);
  // Creates the file, or empties it when it exists.
  OutputFile openForWriting(std::string_view name);
  // Creates the file when it is missing; writing goes on at its end.
  OutputFile openForAppending(std::string_view name);
  // Deleting a missing file is a failure.
  void remove(std::string_view name);

  // Reads `bytes` as a file named `name` (for messages), with every rule of a file on the disk;
  // the caller keeps the bytes unchanged while the file is open. It is in no folder, so no
  // other file can be it.
  InputFile readFromMemory(std::string_view name, std::string_view bytes);
  // Another writer on the file that `file` appends to, writing on at its end, after `file`
  // has written out what it still holds in its buffer.
  OutputFile openForAppending(OutputFile& file);

  // True when the name leads to something on the disk (a file or a folder, links followed).
  bool exists(std::string_view name) const;
  // True when both names name one existing file (any letter case, "./", a link).
  bool sameFile(std::string_view a, std::string_view b) const;
  // The path that `name` denotes: each part matched without regard to case where the exact
  // spelling does not exist; parts that match nothing keep the spelling given.
  std::filesystem::path resolve(std::string_view name) const;

  // Creates a new folder of the program's own inside the current folder (readable by the user
  // alone), under a name that starts with `prefix` (a plain name, no folder part) followed by
  // random letters and matches no existing name; returns that name.
  std::string createPrivateFolder(std::string_view prefix);
  // Removes a folder made by createPrivateFolder, with everything in it. Never fails.
  void removePrivateFolder(std::string_view name) noexcept;

  const std::filesystem::path& currentFolder() const { return currentFolder_; }

 private:
  OutputFile openForOutput(std::string_view name, bool append);
  // A second descriptor for the file that `file` writes, once its buffer is written out.
  int duplicateOf(OutputFile& file, std::string_view use);
  std::optional<FileIdentity> identityOfName(std::string_view name) const;

  std::filesystem::path currentFolder_;
  std::shared_ptr<OpenFileRegistry> registry_;
};

}  // namespace keldrim
