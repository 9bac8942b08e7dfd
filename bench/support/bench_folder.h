#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace keldrim::bench {

// Where the generated drawings live: the folder named by KELDRIM_BENCH_DIR (kept, so that a
// second run need not write them again), or else a fresh temporary folder removed at the end.
class BenchFolder {
 public:
  BenchFolder() {
    if (const char* given = std::getenv("KELDRIM_BENCH_DIR"); given != nullptr && *given != '\0') {
      path_ = given;
      std::filesystem::create_directories(path_);
      return;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "keldrim-bench-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) throw std::system_error(errno, std::generic_category());
    path_ = name.data();
    owned_ = true;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (owned_) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // The folder of one case.
  std::filesystem::path operator/(const std::string& caseName) const { return path_ / caseName; }

 private:
  std::filesystem::path path_;
  bool owned_ = false;
};

// The one folder of every benchmark's drawings, so that a drawing two benchmarks use is written
// once.
inline BenchFolder& benchFolder() {
  static BenchFolder folder;
  return folder;
}

}  // namespace keldrim::bench
