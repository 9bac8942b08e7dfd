#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/system_error_text.h"

namespace keldrim::testing {

// The calls that a test can make fail: those of an open file, and the making of an output
// replacement's private file and its renaming into place.
enum class FileCall { read, write, close, createPrivateFile, putInPlace };

// Which call of each kind fails, and how many were made. Shared by the file system and every
// file it opened.
class FaultPlan {
 public:
  // True when this call is the one chosen to fail; counts it either way.
  bool failsNow(FileCall call) {
    Kind& kind = kinds_[index(call)];
    return ++kind.made == kind.failing;
  }
  void failAt(FileCall call, int n, int error) {
    kinds_[index(call)].failing = n;
    kinds_[index(call)].error = error;
  }
  int made(FileCall call) const { return kinds_[index(call)].made; }
  int error(FileCall call) const { return kinds_[index(call)].error; }

 private:
  struct Kind {
    int made = 0;
    int failing = 0;  // 0: none
    int error = 0;
  };
  static std::size_t index(FileCall call) { return static_cast<std::size_t>(call); }
  std::array<Kind, 5> kinds_{};
};

// A file whose calls go to another, except the one the plan makes fail, which throws what the
// disk's own refusal throws and does nothing.
class FaultyFile final : public FileHandle {
 public:
  FaultyFile(std::unique_ptr<FileHandle> file, OpenMode mode, std::shared_ptr<FaultPlan> plan)
      : FileHandle(file->name()), file_(std::move(file)), mode_(mode), plan_(std::move(plan)) {}

  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size) override {
    if (plan_->failsNow(FileCall::read)) failReading(plan_->error(FileCall::read));
    return file_->readAt(offset, buffer, size);
  }
  void write(std::string_view bytes) override {
    if (plan_->failsNow(FileCall::write)) failWriting(plan_->error(FileCall::write));
    file_->write(bytes);
  }
  void showAs(std::string name) override {
    file_->showAs(name);
    FileHandle::showAs(std::move(name));
  }
  std::uint64_t size() const override { return file_->size(); }
  // Only the close of a file that was written counts: the program never hears how closing a
  // file it only read went.
  void close() override {
    std::unique_ptr<FileHandle> file = std::exchange(file_, nullptr);
    const bool fails = mode_ != OpenMode::reading && plan_->failsNow(FileCall::close);
    file->close();
    if (fails) failWriting(plan_->error(FileCall::close));
  }

 private:
  std::unique_ptr<FileHandle> file_;
  const OpenMode mode_;
  std::shared_ptr<FaultPlan> plan_;
};

// A file system that passes every call to `target`, except that the n-th read, write or close
// (counted from 1 over all the files opened through it, private files included), or the n-th
// making or renaming of a private file, fails as a broken disk would: a full disk, an
// unreadable sector. Made for reaching each call of a run with a fault in turn.
class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& target) : target_(target) {}

  // The `n`-th call of `call` fails with the system's error number `error` (ENOSPC, EIO, ...).
  void failAt(FileCall call, int n, int error) { plan_->failAt(call, n, error); }
  // How many calls of `call` were made so far.
  int made(FileCall call) const { return plan_->made(call); }

  std::unique_ptr<FileHandle> openHandle(std::string_view name, OpenMode mode) override {
    return std::make_unique<FaultyFile>(target_.openHandle(name, mode), mode, plan_);
  }
  // When set, called once a private file is made, with its place: a test's look at it then.
  std::function<void(const PrivatePlace&)> whenPrivateFileMade;
  // When set, called once a private file is renamed into place, as the moment right after it.
  std::function<void()> whenPutInPlace;
  void remove(std::string_view name) override { target_.remove(name); }
  bool exists(std::string_view name) const override { return target_.exists(name); }
  bool sameFile(std::string_view a, std::string_view b) const override {
    return target_.sameFile(a, b);
  }
  std::filesystem::path resolve(std::string_view name) const override {
    return target_.resolve(name);
  }
  std::string createPrivateFolder(std::string_view prefix, std::string_view forFile) override {
    return target_.createPrivateFolder(prefix, forFile);
  }
  void removePrivateFolder(std::string_view name) noexcept override {
    target_.removePrivateFolder(name);
  }
  PrivateFile createPrivateFile(std::string_view name) override {
    if (plan_->failsNow(FileCall::createPrivateFile))
      fail("cannot open " + std::string(name) +
           " for writing: " + systemErrorText(plan_->error(FileCall::createPrivateFile)));
    PrivateFile made = target_.createPrivateFile(name);
    if (whenPrivateFileMade) whenPrivateFileMade(made.place);
    made.handle = std::make_unique<FaultyFile>(std::move(made.handle), OpenMode::writing, plan_);
    return made;
  }
  void putInPlace(const PrivatePlace& place) override {
    if (plan_->failsNow(FileCall::putInPlace))
      fail("cannot replace " + place.name + ": " +
           systemErrorText(plan_->error(FileCall::putInPlace)));
    target_.putInPlace(place);
    if (whenPutInPlace) whenPutInPlace();
  }
  void discardPrivateFile(const PrivatePlace& place) noexcept override {
    target_.discardPrivateFile(place);
  }

 private:
  FileSystem& target_;
  std::shared_ptr<FaultPlan> plan_ = std::make_shared<FaultPlan>();
};

}  // namespace keldrim::testing
