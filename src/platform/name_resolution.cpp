#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/disk_file_system.h"

namespace keldrim {

namespace {

char foldCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only the ASCII letters have a case here; every other byte must be equal.
bool equalWithoutCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  }
  return true;
}

bool entryExists(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// Looks through `folder` for the entry whose name equals `part` without regard to case and
// leaves it in `best`. When several do (DRAW.TFX and draw.tfx side by side), the first in byte
// order wins, so that the choice never depends on the order in which the folder happens to list
// them. False when the folder cannot be listed. Read with the system's own calls: a folder
// iterator of the library asks the system twice more for every listing.
bool searchFolder(const std::filesystem::path& folder, const std::string& part,
                  std::optional<std::string>& best) {
  DIR* entries = ::opendir(folder.empty() ? "." : folder.c_str());
  if (entries == nullptr) return false;
  while (const dirent* entry = ::readdir(entries)) {
    std::string candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (equalWithoutCase(candidate, part) && (!best || candidate < *best)) best = candidate;
  }
  ::closedir(entries);
  return true;
}

std::optional<std::string> matchWithoutCase(const std::filesystem::path& folder,
                                            const std::string& part) {
  std::optional<std::string> best;
  searchFolder(folder, part, best);
  return best;
}

// The path as typed, with empty parts (doubled or trailing slashes) left out.
std::filesystem::path asTyped(const std::filesystem::path& start,
                              const std::filesystem::path& given) {
  std::filesystem::path result = start;
  for (const auto& piece : given.relative_path()) {
    if (!piece.empty()) result /= piece;
  }
  return result;
}

// The whole name as typed is already known to be missing: only a shorter part needs a look.
bool isMissing(const std::filesystem::path& path, const std::filesystem::path& typedMissing) {
  return path == typedMissing || !entryExists(path);
}

}  // namespace

std::filesystem::path DiskFileSystem::resolve(std::string_view name) const {
  std::filesystem::path given{std::string(name)};
  const std::filesystem::path start = given.is_absolute() ? given.root_path() : currentFolder_;
  // When the name exists as typed, every part of it does: one look instead of one per part.
  std::filesystem::path typed = asTyped(start, given);
  if (entryExists(typed)) return typed;
  // A new name in a folder that exists as typed (the common case of a file about to be made)
  // needs only that folder listed: its parts are all found as they are spelt.
  const std::string last = typed.filename().string();
  std::optional<std::string> sibling;
  if (typed != start && last != "." && last != ".." &&
      searchFolder(typed.parent_path(), last, sibling)) {
    return sibling ? typed.parent_path() / *sibling : typed;
  }
  std::filesystem::path result = start;
  bool matching = true;  // once a part matches nothing, nothing below it can exist
  for (const auto& piece : given.relative_path()) {
    std::string part = piece.string();
    if (part.empty()) continue;
    if (matching && part != "." && part != ".." && isMissing(result / part, typed)) {
      std::optional<std::string> match = matchWithoutCase(result, part);
      if (match) {
        part = *match;
      } else {
        matching = false;
      }
    }
    result /= part;
  }
  return result;
}

}  // namespace keldrim
