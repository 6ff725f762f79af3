#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/base/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace atomic_file {
namespace {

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
            if (errno == EINTR) continue;
            throw StorageError(file, "write failed: " + errnoText());
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void syncFolder(const fs::path& folder) {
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
    o.fsync = [](int fd) { return ::fsync(fd); };
    o.close = [](int fd) { return ::close(fd); };
    o.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    o.unlink = [](const char* path) { return ::unlink(path); };
    return o;
}

ScopedFileOps::ScopedFileOps(FileOps replacement) : previous_(std::move(ops())) {
    ops() = std::move(replacement);
}

ScopedFileOps::~ScopedFileOps() {
    ops() = std::move(previous_);
}

void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const std::string file = path.string();
    fs::path tmp = path;
    tmp += ".tmp";
    FileOps& o = ops();
    int fd = o.open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw StorageError(file, "cannot create " + tmp.filename().string() + ": " + errnoText());
    try {
        writeAll(fd, bytes.data(), bytes.size(), file);
        if (o.fsync(fd) != 0) throw StorageError(file, "sync failed: " + errnoText());
    } catch (...) {
        o.close(fd);
        o.unlink(tmp.c_str());
        throw;
    }
    if (o.close(fd) != 0) {
        std::string why = errnoText();
        o.unlink(tmp.c_str());
        throw StorageError(file, "close failed: " + why);
    }
    if (o.rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = errnoText();
        o.unlink(tmp.c_str());
        throw StorageError(file, "rename failed: " + why);
    }
    syncFolder(path.parent_path());
}

void write(const fs::path& path, const std::string& text) {
    write(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<std::vector<std::uint8_t>> read(const fs::path& path, std::size_t maxBytes) {
    const std::string file = path.string();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw StorageError(file, "cannot open: " + errnoText());
    }
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 8192> buf{};
    for (;;) {
        ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string why = errnoText();
            ::close(fd);
            throw StorageError(file, "read failed: " + why);
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            throw StorageError(file, "file is larger than " + std::to_string(maxBytes) + " bytes");
        }
        out.insert(out.end(), buf.begin(), buf.begin() + n);
    }
    ::close(fd);
    return out;
}

std::vector<std::string> setAsideNames(const std::string& fileName) {
    std::vector<std::string> out{fileName + ".corrupt"};
    for (int n = 1; n <= kMaxSetAsideCopies; ++n)
        out.push_back(fileName + ".corrupt." + std::to_string(n));
    return out;
}

std::optional<std::string> setAside(const fs::path& path, SetAside how) {
    const fs::path folder = path.parent_path();
    for (const std::string& name : setAsideNames(path.filename().string())) {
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

}  // namespace atomic_file

namespace {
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
    std::uint32_t c = seed ^ 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

}  // namespace eng
