#pragma once
// Crash-safe file replacement: write a temp file beside the target, sync it, rename it over the
// target and sync the folder. A process killed at any point leaves the old or the new file,
// never a torn one.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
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

// The system calls the atomic write makes. Tests swap them (ScopedFileOps) to count them or to
// make one fail; each keeps the POSIX contract (-1 and errno on failure).
struct FileOps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<ssize_t(int fd, const void* data, std::size_t size, off_t offset)> pwrite;
    std::function<int(int fd, off_t length)> ftruncate;
    std::function<int(int fd)> fsync;
    // Syncs the data and what is needed to read it back (the size), not the file's times.
    std::function<int(int fd)> fdatasync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
};

// The real calls.
FileOps systemFileOps();
// The calls in use now (the real ones unless a ScopedFileOps replaced them). A thread that
// writes files takes its copy when it is made.
const FileOps& currentFileOps();

// Replaces the calls for its lifetime (nests: the previous set comes back).
class ScopedFileOps {
public:
    explicit ScopedFileOps(FileOps ops);
    ~ScopedFileOps();
    ScopedFileOps(const ScopedFileOps&) = delete;
    ScopedFileOps& operator=(const ScopedFileOps&) = delete;

private:
    FileOps previous_;
};

// Throws StorageError when any step fails; the old file is then untouched and no temp file is
// left behind. The temp file is made new ("<name>.tmp", exclusively, never through a link); a
// leftover plain file of that name is removed first, anything else there fails the write.
void write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);
void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void write(const std::filesystem::path& path, const std::string& text);

// The whole file, or nullopt when nothing of that name exists. Throws StorageError when it
// exists but cannot be read, is not a plain file (a folder, a pipe, a device or a link: opened
// without blocking and without following, so a pipe never hangs the game), or is larger than
// maxBytes.
std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& path, std::size_t maxBytes);

// Makes a new file with these bytes and syncs it; fails (returns false, errno set) when
// anything of that name exists already. Never follows a link.
bool createNew(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

// Set-aside copies of damaged files: "<name>.corrupt", then "<name>.corrupt.1" up to
// "<name>.corrupt.<kMaxSetAsideCopies>"; an earlier copy is never replaced.
inline constexpr int kMaxSetAsideCopies = 9;
std::vector<std::string> setAsideNames(const std::string& fileName);

enum class SetAside { Move, Copy };
// Keeps a damaged file under the first free set-aside name, moving it there or copying it (when
// the caller rewrites the file from what it could read). Returns the name used, or nullopt (and
// logs) when every name is taken or the move or copy fails. A folder is never moved.
std::optional<std::string> setAside(const std::filesystem::path& path, SetAside how);
// Keeps these bytes (what a damaged file held) under the first free set-aside name of `path`.
std::optional<std::string> keepAside(const std::filesystem::path& path,
                                     const std::vector<std::uint8_t>& bytes);

}  // namespace atomic_file

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t seed = 0);

}  // namespace eng
