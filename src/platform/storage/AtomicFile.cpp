/*
 * Replaces files in one step, reads them back under a size limit, and keeps damaged ones under
 * set-aside names. write goes through a temp file, fsync, rename and a folder fsync, in that
 * order, while createNew writes straight to a name that must be free. Both make their calls
 * through one shared FileOps set, which ScopedFileOps can swap. setAside works on the file on
 * disk; keepAside stores bytes the caller already holds. crc32 stands apart and touches no file.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/base/ReadFile.h"

namespace eng {
namespace fs = std::filesystem;

namespace atomic_file {
namespace {

// One set for the whole process, built from the real calls on first use. It has no lock, so swap
// it only while no other thread is using it.
FileOps& ops() {
    static FileOps current = systemFileOps();
    return current;
}

std::string errnoText() {
    return std::strerror(errno);
}

void writeAll(int fd, const std::uint8_t* data, std::size_t size, const std::string& file) {
    while (size > 0) {
        ssize_t n = ops().write(fd, data, size);
        if (n < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            throw StorageError(file, "write failed: " + errnoText());
        }
        // write may take less than it was given: if 4096 of 10000 bytes go out, the next pass
        // sends the remaining 5904.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The temp file, made new: a leftover plain file of that name (a kill between create and
// rename) is removed first; a link, a folder or anything else there is left alone and fails.
int createTemp(FileOps& o, const fs::path& tmp, const std::string& file) {
    // O_EXCL makes the open fail when the name exists in any form, even as a dangling link, so
    // nothing already there is truncated or written through.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = o.open(tmp.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST) {
        struct stat st {};
        // lstat describes a link itself and not its target, so a link to a plain file is not taken
        // for one. When this test fails, errno is put back to EEXIST, because lstat or unlink may
        // have changed it and the message below reads it.
        if (::lstat(tmp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && o.unlink(tmp.c_str()) == 0)
            fd = o.open(tmp.c_str(), flags, 0644);
        else
            errno = EEXIST;
    }
    if (fd < 0) throw StorageError(file, "cannot create " + tmp.filename().string() + ": " + errnoText());
    return fd;
}

void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent, which means the current directory. Syncing the folder
    // is what makes the rename itself last through a power cut.
    int dfd = ops().open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (dfd < 0) return;  // some file systems do not allow it; the rename is still atomic
    ops().fsync(dfd);
    ops().close(dfd);
}

}  // namespace

FileOps systemFileOps() {
    FileOps o;
    o.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    o.write = [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); };
    o.pwrite = [](int fd, const void* data, std::size_t size, off_t offset) {
        return ::pwrite(fd, data, size, offset);
    };
    o.ftruncate = [](int fd, off_t length) { return ::ftruncate(fd, length); };
    o.fsync = [](int fd) { return ::fsync(fd); };
    o.fdatasync = [](int fd) { return ::fdatasync(fd); };
    o.close = [](int fd) { return ::close(fd); };
    o.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    o.unlink = [](const char* path) { return ::unlink(path); };
    return o;
}

const FileOps& currentFileOps() {
    return ops();
}

// The old set is moved out before the body installs the new one. Nested scopes must end in reverse
// order, or the wrong set comes back.
ScopedFileOps::ScopedFileOps(FileOps replacement) : previous_(std::move(ops())) {
    ops() = std::move(replacement);
}

ScopedFileOps::~ScopedFileOps() {
    ops() = std::move(previous_);
}

void write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    const std::string file = path.string();
    fs::path tmp = path;
    tmp += ".tmp";
    FileOps& o = ops();
    int fd = createTemp(o, tmp, file);
    try {
        writeAll(fd, data, size, file);
        // The data must be on disk before the rename; otherwise a power cut could leave the final
        // name on an empty or partial file.
        if (o.fsync(fd) != 0) throw StorageError(file, "sync failed: " + errnoText());
    } catch (...) {
        // The exception already holds its errno text, so these cleanup calls are free to change
        // errno.
        o.close(fd);
        o.unlink(tmp.c_str());
        throw;
    }
    if (o.close(fd) != 0) {
        // Read before unlink, which may overwrite errno.
        std::string why = errnoText();
        o.unlink(tmp.c_str());
        throw StorageError(file, "close failed: " + why);
    }
    // rename swaps the name in one step but only within a file system, which is why the temp file
    // sits beside the target.
    if (o.rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = errnoText();
        o.unlink(tmp.c_str());
        throw StorageError(file, "rename failed: " + why);
    }
    syncFolder(path.parent_path());
}

void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    write(path, bytes.data(), bytes.size());
}

void write(const fs::path& path, const std::string& text) {
    write(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

bool createNew(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    FileOps& o = ops();
    int fd = o.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    try {
        writeAll(fd, data, size, path.string());
        ok = o.fsync(fd) == 0;
    } catch (const StorageError&) {
        ok = false;
    }
    // close and unlink can change errno, and keepAside reads it to tell a taken name from a real
    // failure.
    const int saved = errno;
    o.close(fd);
    if (!ok) {
        o.unlink(path.c_str());
        errno = saved;
    }
    return ok;
}

std::optional<std::vector<std::uint8_t>> read(const fs::path& path, std::size_t maxBytes) {
    // Without blocking (a pipe would wait for a writer for ever) and without following a link.
    std::string why;
    bool missing = false;
    auto bytes = readRegularFile(path, maxBytes, why, Links::Refuse, &missing);
    if (!bytes) {
        if (missing) return std::nullopt;
        throw StorageError(path.string(), why);
    }
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::vector<std::string> setAsideNames(const std::string& fileName) {
    std::vector<std::string> out{fileName + ".corrupt"};
    for (int n = 1; n <= kMaxSetAsideCopies; ++n)
        out.push_back(fileName + ".corrupt." + std::to_string(n));
    return out;
}

std::optional<std::string> setAside(const fs::path& path, SetAside how) {
    const fs::path folder = path.parent_path();
    std::error_code statError;
    // A rename would move a folder as readily as a file, so the type is checked first.
    if (fs::symlink_status(path, statError).type() == fs::file_type::directory) {
        Log::error("{} is a folder where a save belongs; it is left as it is", path.string());
        return std::nullopt;
    }
    for (const std::string& name : setAsideNames(path.filename().string())) {
        // Only a definite not_found counts as free; a status that cannot be read gives another
        // type and the name is passed over.
        std::error_code ec;
        // A link or folder of that name counts as taken too: nothing the user put there is replaced.
        if (fs::symlink_status(folder / name, ec).type() != fs::file_type::not_found) continue;
        if (how == SetAside::Move)
            fs::rename(path, folder / name, ec);
        else
            fs::copy_file(path, folder / name, fs::copy_options::none, ec);
        if (ec) {
            Log::error("could not keep a copy of {} as {}: {}", path.string(), name, ec.message());
            return std::nullopt;
        }
        return name;
    }
    Log::error("could not keep a copy of {}: all {} set-aside names are taken", path.string(),
               kMaxSetAsideCopies + 1);
    return std::nullopt;
}

std::optional<std::string> keepAside(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const fs::path folder = path.parent_path();
    for (const std::string& name : setAsideNames(path.filename().string())) {
        // The exclusive open tests and claims the name in one call, leaving no gap in which
        // something else could take it.
        if (createNew(folder / name, bytes.data(), bytes.size())) return name;
        if (errno == EEXIST) continue;  // taken (by anything: nothing there is replaced)
        Log::error("could not keep a copy of {} as {}: {}", path.string(), name, errnoText());
        return std::nullopt;
    }
    Log::error("could not keep a copy of {}: all {} set-aside names are taken", path.string(),
               kMaxSetAsideCopies + 1);
    return std::nullopt;
}

}  // namespace atomic_file

namespace {
// Entry i is the remainder for the single byte i under the reflected CRC-32 polynomial. Each of
// the eight steps shifts right and mixes the polynomial in when the bit shifted out was 1. For i =
// 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        t[i] = c;
    }
    return t;
}
}  // namespace

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t seed) {
    static const auto table = makeTable();
    // Inverting on the way in and out lets a checksum be continued: pass the result for the first
    // part as the seed for the second, and the outcome equals one pass over both. With no bytes
    // the seed comes back unchanged.
    std::uint32_t c = seed ^ 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace eng
