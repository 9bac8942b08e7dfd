#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace keldrim {

// What a file is opened for.
enum class OpenMode { reading, writing, appending };

// One open file, the handle that InputFile and OutputFile both hold: the calls that reach the
// disk, without buffers or line rules. Every call the disk refuses throws Failure with a plain
// cause that names the file. Destroying a handle closes it without reporting anything.
class FileHandle {
 public:
  explicit FileHandle(std::string name) : name_(std::move(name)) {}
  virtual ~FileHandle() = default;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Raw bytes from `offset` on: fills up to `size` bytes and returns how many it read (fewer
  // only at the end of the file).
  virtual std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
  // Writes all the bytes, at the end of the file when it appends.
  virtual void write(std::string_view bytes) = 0;
  // The size of the file in bytes.
  virtual std::uint64_t size() const = 0;
  // Closes the file. Only a file that was written can fail here: the disk then says that bytes
  // written before did not reach it.
  virtual void close() = 0;

  // The name the file was opened under, for messages.
  const std::string& name() const { return name_; }
  // From now on the messages call the file `name`: a file of the program's own is told as the
  // user's file it serves.
  virtual void showAs(std::string name) { name_ = std::move(name); }

 protected:
  [[noreturn]] void failReading(int error) const;
  [[noreturn]] void failWriting(int error) const;

 private:
  std::string name_;
};

}  // namespace keldrim
