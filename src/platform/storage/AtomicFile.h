#pragma once
// Crash-safe file replacement: write a temp file beside the target, sync it, rename it over the
// target and sync the folder. A process killed at any point leaves the old or the new file,
// never a torn one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class StorageError : public std::runtime_error {
public:
    StorageError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason), file_(file), reason_(reason) {}
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, reason_;
};

namespace atomic_file {

// Throws StorageError when any step fails; the old file is then untouched.
void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void write(const std::filesystem::path& path, const std::string& text);

// The whole file, or nullopt when it does not exist. Throws StorageError when it exists but
// cannot be read, or is larger than maxBytes.
std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& path, std::size_t maxBytes);

// Moves a file that could not be read aside as "<name>.corrupt" (replacing an older one).
// Returns false (and logs) when even that fails.
bool quarantine(const std::filesystem::path& path);

}  // namespace atomic_file

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t seed = 0);

}  // namespace eng
