#pragma once

#include <memory>
#include <utility>

#include "platform/open_file_registry.h"

namespace keldrim {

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
