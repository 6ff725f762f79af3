/*
 * Opens the path once and makes its checks on that descriptor, so the kind and size tested belong
 * to the very file being read. Control runs from open through fstat to a read loop. A failure on
 * the way fills `error` and returns nullopt; success leaves `error` as the caller had it.
 */
#include "platform/base/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace eng {
namespace {

// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

}  // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error, Links links, bool* missing) {
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | noFollow)};
    // Written on success too, so the caller's flag needs no start value. It stays directly after
    // open, while errno is still the one open set.
    if (missing) *missing = f.fd < 0 && errno == ENOENT;
    if (f.fd < 0) {
        error = noFollow && errno == ELOOP ? std::string("is a link, not a regular file")
                                           : std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = kindOf(st.st_mode);
        return std::nullopt;
    }
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    // A size equal to the cap passes: with maxBytes 10, a 10-byte file is read and an 11-byte one
    // refused. Testing before the reserve keeps a huge file from causing a huge allocation.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        error = tooLarge;
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    std::array<char, 8192> buf{};
    // The size can change while it is read (a file still being written): the cap holds anyway.
    for (;;) {
        ssize_t n = ::read(f.fd, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) return out;
        // Tested before the append, so `out` stays within the cap: with maxBytes 10000, a first
        // read of 8192 fits and a further 1809 is refused.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            error = tooLarge;
            return std::nullopt;
        }
        out.append(buf.data(), static_cast<std::size_t>(n));
    }
}

}  // namespace eng
