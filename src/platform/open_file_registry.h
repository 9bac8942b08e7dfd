#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace keldrim {

// A file as the disk knows it, whatever name it was reached by.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

// Every file the program holds open, by identity, so that a file being read cannot be emptied,
// appended to or deleted under another spelling of its name.
struct OpenFileRegistry {
  std::map<FileIdentity, int> openCount;
  // Folders of the program's own that are to go once the files still open in them are closed:
  // a system that keeps an open file's name until it is closed (Windows) cannot remove them
  // before.
  std::vector<std::filesystem::path> foldersToRemove;

  void add(FileIdentity file) { ++openCount[file]; }
  void drop(FileIdentity file) {
    auto found = openCount.find(file);
    if (found != openCount.end() && --found->second == 0) openCount.erase(found);
  }
  bool isOpen(FileIdentity file) const { return openCount.count(file) != 0; }
};

}  // namespace keldrim
