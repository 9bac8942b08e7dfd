#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_handle.h"
#include "platform/input_file.h"
#include "platform/output_file.h"

namespace keldrim {

// The mode, owner and group of a file that a new output replaces.
struct ReplacedFile {
  mode_t mode;
  uid_t owner;
  gid_t group;
};

// Where a new output is written before it takes the place of the old one: a private file in
// the folder of that place, which only its maker knows by name.
struct PrivatePlace {
  // The output's name as the user gave it: the causes of the file's calls name it.
  std::string name;
  // The private file, and the place it is renamed over when it is whole.
  std::filesystem::path file;
  std::filesystem::path place;
  // What the file it replaces had (none for a new output), for the new one once it is whole.
  std::optional<ReplacedFile> replaced;
};

// A private file just made, empty, and open for writing.
struct PrivateFile {
  PrivatePlace place;
  std::unique_ptr<FileHandle> handle;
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
  // The same for a file of the program's own whose causes name `shownName`, the user's file it
  // serves.
  OutputFile openForWriting(std::string_view name, const std::string& shownName);
  // Creates the file when it is missing; writing goes on at its end.
  OutputFile openForAppending(std::string_view name);
  // Reads `bytes` as a file named `name` (for messages), with every rule of a file on the disk;
  // the caller keeps the bytes unchanged while the file is open. It is in no folder, so no
  // other file can be it.
  InputFile readFromMemory(std::string_view name, std::string_view bytes);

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
  // Creates a new folder of the program's own (readable by the user alone), under a name that
  // starts with `prefix` followed by random letters and matches no existing name; returns that
  // name. The folder part of `prefix` says where, the current folder when it has none. The
  // folder serves the writing of the file `forFile`, which a failure names.
  virtual std::string createPrivateFolder(std::string_view prefix, std::string_view forFile) = 0;
  // Removes a folder that createPrivateFolder made, with everything in it; any other name is
  // left alone. Never fails.
  virtual void removePrivateFolder(std::string_view name) noexcept = 0;

  // The three steps of an output replacement (output_replacement.h), which is how every new
  // output is written. Creates a private file, empty and open for writing, beside the place of
  // the output `name`: the existing file that `name` resolves to, followed through symbolic
  // links to the file they point to, else the name as given. The file is the user's alone
  // (mode 0600) until it is whole. Fails, naming `name`, when that place is not a plain file or
  // its folder takes no new file.
  virtual PrivateFile createPrivateFile(std::string_view name) = 0;
  // Gives the whole private file the owner, group and mode of the file it replaces where the
  // system allows (the superuser may give any owner, a user a group of theirs), a set-user-ID or
  // set-group-ID bit only to a file of the old owner or group, a new output 0666 less the umask;
  // then renames it over its place. A link that led there stays a link; other hard links of the
  // old file keep the old output.
  virtual void putInPlace(const PrivatePlace& place) = 0;
  // Removes a private file that was not put in place. Never fails.
  virtual void discardPrivateFile(const PrivatePlace& place) noexcept = 0;
};

}  // namespace keldrim
