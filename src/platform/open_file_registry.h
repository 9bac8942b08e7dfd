#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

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

  void add(FileIdentity file) { ++openCount[file]; }
  void drop(FileIdentity file) {
    auto found = openCount.find(file);
    if (found != openCount.end() && --found->second == 0) openCount.erase(found);
  }
  bool isOpen(FileIdentity file) const { return openCount.count(file) != 0; }
};

// One open file's place in the registry: taken when made, given up by leave() or at the end.
class OpenFileRegistration {
 public:
  OpenFileRegistration(std::shared_ptr<OpenFileRegistry> registry, FileIdentity file)
      : registry_(std::move(registry)), file_(file) {
    registry_->add(file_);
  }
  ~OpenFileRegistration() { leave(); }
  OpenFileRegistration(const OpenFileRegistration&) = delete;
  OpenFileRegistration& operator=(const OpenFileRegistration&) = delete;

  void leave() noexcept {
    if (left_) return;
    left_ = true;
    registry_->drop(file_);
  }

 private:
  std::shared_ptr<OpenFileRegistry> registry_;
  FileIdentity file_;
  bool left_ = false;
};

}  // namespace keldrim
