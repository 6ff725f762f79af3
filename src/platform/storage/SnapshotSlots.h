#pragma once
// The two slot files that hold the save snapshots, "snapshot.0" and "snapshot.1". A snapshot is
// written in place into the slot that does not hold the newest one, then synced: one synced
// write per save, no temp file, no rename, and no folder sync once both files exist. A process
// killed mid-write leaves that slot torn (its checksum fails) and the other slot whole, so the
// newest whole snapshot is always the last one that finished.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/Snapshot.h"

namespace eng {

class SnapshotSlots {
public:
    static constexpr const char* kNames[2] = {"snapshot.0", "snapshot.1"};

    // The calls are copied here: the writer thread uses them while tests swap the global set.
    SnapshotSlots(std::filesystem::path folder, atomic_file::FileOps ops);
    ~SnapshotSlots();
    SnapshotSlots(const SnapshotSlots&) = delete;
    SnapshotSlots& operator=(const SnapshotSlots&) = delete;

    struct Loaded {
        std::optional<Snapshot> snapshot;           // the newest whole one
        std::filesystem::file_time_type written{};  // when its slot was last written
        // One line per slot that is there but is not a whole snapshot, when neither is (a torn
        // slot beside a whole one is what a kill leaves, and not a fault).
        std::vector<std::string> problems;
        bool damaged = false;  // slot files are there and neither holds a whole snapshot
    };
    // Reads both slots. Anything at a slot's name that is not a plain file is set aside (a
    // folder is left where it is, and that slot cannot be written).
    Loaded load();
    // Keeps copies of both damaged slots as "<slot>.corrupt..." (after a load that said so).
    void setAsideDamaged();

    // Writes the snapshot into the other slot and syncs it; throws StorageError (the newest
    // snapshot on disk is then untouched).
    void write(const std::vector<std::uint8_t>& bytes);
    std::uint64_t syncs() const { return syncs_; }

private:
    int openSlot(int slot);
    void closeSlot(int slot);

    std::filesystem::path folder_;
    std::filesystem::path paths_[2];  // made once: a write builds no strings
    std::string files_[2];
    atomic_file::FileOps ops_;
    int fds_[2] = {-1, -1};
    std::size_t sizes_[2] = {0, 0};
    int newest_ = -1;  // the slot with the newest whole snapshot
    std::uint64_t syncs_ = 0;
    std::vector<std::vector<std::uint8_t>> damaged_;
};

}  // namespace eng
