#pragma once
// Reading a whole file from outside: one named on the command line (a tuning file, an input
// script) or one of the game's own saves (storage/AtomicFile's read, which also refuses links).
// Only a regular file is read, and only up to a cap: a folder, a FIFO or a device (/dev/zero)
// is refused with a reason, never waited on or read without end. The open does not block, so a
// FIFO with no writer does not hang the game either.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

enum class Links { Follow, Refuse };

// The file's bytes, or nullopt and `error` set to why not (worded to follow the file's name:
// "cannot be opened: No such file or directory", "is a folder, not a file", ...). With
// Links::Refuse a link is not followed ("is a link, not a regular file"). `missing`, when given,
// tells a file that is not there from one that is refused.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error, Links links = Links::Follow,
                                           bool* missing = nullptr);

}  // namespace eng
