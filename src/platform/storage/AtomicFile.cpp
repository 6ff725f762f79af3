#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/base/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

std::string errnoText() {
    return std::strerror(errno);
}

void writeAll(int fd, const std::uint8_t* data, std::size_t size, const std::string& file) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw StorageError(file, "write failed: " + errnoText());
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void syncFolder(const fs::path& folder) {
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd < 0) return;  // some file systems do not allow it; the rename is still atomic
    ::fsync(dfd);
    ::close(dfd);
}

}  // namespace

namespace atomic_file {

void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const std::string file = path.string();
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw StorageError(file, "cannot create " + tmp.filename().string() + ": " + errnoText());
    try {
        writeAll(fd, bytes.data(), bytes.size(), file);
        if (::fsync(fd) != 0) throw StorageError(file, "sync failed: " + errnoText());
    } catch (...) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        throw StorageError(file, "close failed: " + errnoText());
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = errnoText();
        ::unlink(tmp.c_str());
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

bool quarantine(const fs::path& path) {
    fs::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::error("could not move {} aside: {}", path.string(), ec.message());
        return false;
    }
    return true;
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
