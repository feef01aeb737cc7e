#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace skycar {

// Renames `file` to "<file>.<tag>-<UTC timestamp>" (plus "-2", "-3"... when that name is
// taken), so a file the game cannot use is kept for the player rather than overwritten.
// Returns the new name, or nothing with `error` set.
std::optional<std::filesystem::path> set_aside_file(const std::filesystem::path& file,
                                                    std::string_view tag, std::error_code& error);

}  // namespace skycar
