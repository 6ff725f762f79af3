/*
 * Keeps the save in two files and overwrites the one that does not hold the newest snapshot, so a
 * write cut short leaves the previous snapshot whole. load decodes both, picks the higher sequence
 * and remembers its slot in newest_; write takes its target from that, so load has to run before
 * the first write to an existing folder. Descriptors and file sizes are kept between writes.
 * Failed writes throw StorageError.
 */
#include "platform/storage/SnapshotSlots.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
std::string errnoText() {
    return std::strerror(errno);
}
}  // namespace

SnapshotSlots::SnapshotSlots(fs::path folder, atomic_file::FileOps ops)
    : folder_(std::move(folder)), ops_(std::move(ops)) {
    for (int slot = 0; slot < 2; ++slot) {
        paths_[slot] = folder_ / kNames[slot];
        files_[slot] = paths_[slot].string();
    }
}

SnapshotSlots::~SnapshotSlots() {
    closeSlot(0);
    closeSlot(1);
}

void SnapshotSlots::closeSlot(int slot) {
    if (fds_[slot] >= 0) ops_.close(fds_[slot]);
    fds_[slot] = -1;
}

SnapshotSlots::Loaded SnapshotSlots::load() {
    Loaded out;
    damaged_.assign(2, {});
    int present = 0;
    for (int slot = 0; slot < 2; ++slot) {
        const fs::path path = folder_ / kNames[slot];
        std::optional<std::vector<std::uint8_t>> bytes;
        try {
            bytes = atomic_file::read(path, kMaxSnapshotBytes);
        } catch (const StorageError& e) {
            // An unreadable slot is reported and moved away but not counted as present, so by
            // itself it does not make the result damaged.
            out.problems.push_back(std::string(kNames[slot]) + ": " + e.reason());
            if (auto aside = atomic_file::setAside(path, atomic_file::SetAside::Move))
                out.problems.back() += "; moved aside as " + *aside;
            continue;
        }
        if (!bytes || bytes->empty()) continue;  // a slot not written yet
        ++present;
        std::string why;
        auto snapshot = snapshot_codec::decode(bytes->data(), bytes->size(), why);
        if (!snapshot) {
            out.problems.push_back(std::string(kNames[slot]) + ": " + why);
            damaged_[static_cast<std::size_t>(slot)] = std::move(*bytes);
            continue;
        }
        // With sequence 7 in slot 0 and 8 in slot 1, slot 1 wins and the next write goes to slot
        // 0. On a tie slot 0 stays.
        if (!out.snapshot || snapshot->sequence > out.snapshot->sequence) {
            out.snapshot = std::move(snapshot);
            std::error_code ec;
            out.written = fs::last_write_time(path, ec);
            newest_ = slot;
        }
    }
    out.damaged = present > 0 && !out.snapshot;
    if (out.snapshot) out.problems.clear();  // a torn slot beside a whole one: a kill, not damage
    return out;
}

// Works from the bytes load kept in memory, and clears them so a second call does nothing.
void SnapshotSlots::setAsideDamaged() {
    for (int slot = 0; slot < 2; ++slot) {
        auto& bytes = damaged_[static_cast<std::size_t>(slot)];
        if (!bytes.empty()) atomic_file::keepAside(folder_ / kNames[slot], bytes);
        bytes.clear();
    }
}

// Opens (or makes) the slot: read-write, never through a link, never blocking on a pipe, and
// only when it is a plain file. A slot made new has its folder synced, once.
int SnapshotSlots::openSlot(int slot) {
    if (fds_[slot] >= 0) {
        // Removed from under us (the folder emptied or deleted)? Then writes would go nowhere.
        struct stat st {};
        // An unlinked file stays writable through its open descriptor, but its link count is 0;
        // the slot is then closed and made again below.
        if (::fstat(fds_[slot], &st) == 0 && st.st_nlink > 0) return fds_[slot];
        closeSlot(slot);
    }
    const fs::path& path = paths_[slot];
    const std::string& file = files_[slot];
    std::error_code ec;
    // Looks at the name itself without following it, so a dangling link counts as existing.
    const bool existed = fs::symlink_status(path, ec).type() != fs::file_type::not_found;
    int fd = ops_.open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) throw StorageError(file, errno == ELOOP ? "it is a link" : "cannot open: " + errnoText());
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ops_.close(fd);
        throw StorageError(file, "it is not a plain file");
    }
    if (!existed) {
        // Syncing a file does not make its name in the folder durable; that needs the folder's own
        // sync. This is best effort: a folder that cannot be opened is skipped.
        int dfd = ops_.open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (dfd >= 0) {
            ops_.fsync(dfd);
            ops_.close(dfd);
        }
    }
    fds_[slot] = fd;
    sizes_[slot] = static_cast<std::size_t>(st.st_size);
    return fd;
}

void SnapshotSlots::write(const std::vector<std::uint8_t>& bytes) {
    const int slot = newest_ == 0 ? 1 : 0;
    const std::string& file = files_[slot];
    const int fd = openSlot(slot);
    const std::size_t before = sizes_[slot];
    // If 900 bytes fail partway over a slot of 600, the size stays at 900, so a later write of 700
    // still cuts off the tail.
    sizes_[slot] = std::max(before, bytes.size());  // what it may hold if this write fails
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so each round continues at the offset reached;
        // an interrupted call is repeated.
        ssize_t n = ops_.pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw StorageError(file, "write failed: " + errnoText());
        }
        done += static_cast<std::size_t>(n);
    }
    // Shortened before the sync, so the new length reaches the disk together with the bytes.
    if (bytes.size() < before && ops_.ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        throw StorageError(file, "cannot shorten: " + errnoText());
    if (ops_.fdatasync(fd) != 0) throw StorageError(file, "sync failed: " + errnoText());
    ++syncs_;
    sizes_[slot] = bytes.size();
    // Reached after a successful sync. Any throw above leaves newest_ alone, so the next try uses
    // the same slot again and the last good snapshot is not touched.
    newest_ = slot;
}

}  // namespace eng
