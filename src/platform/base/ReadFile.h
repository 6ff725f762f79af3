#pragma once
// Reading a whole file that someone named on the command line (a tuning file, an input script).
// Only a regular file is read, and only up to a cap: a folder, a FIFO or a device (/dev/zero)
// is refused with a reason, never waited on or read without end. The open does not block, so a
// FIFO with no writer does not hang the game either.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The file's bytes, or nullopt and `error` set to why not (worded to follow the file's name:
// "cannot be opened: No such file or directory", "is a folder, not a file", ...).
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

}  // namespace eng
