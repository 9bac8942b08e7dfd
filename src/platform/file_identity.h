#pragma once

#include <filesystem>
#include <optional>

#include "platform/open_file_registry.h"

namespace keldrim {

// The file that `path` leads to (links followed) as the disk knows it; nullopt when it leads
// nowhere.
std::optional<FileIdentity> identityOfPath(const std::filesystem::path& path);

}  // namespace keldrim
