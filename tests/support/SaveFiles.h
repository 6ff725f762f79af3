#pragma once
// The game's files as tests write and read them: a prefs file with given values (the older
// one-file-each layout, which the game carries over), the save snapshot on disk read back, a
// record saved through the running engine, and any JSON file (state dumps).
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/storage/Prefs.h"
#include "platform/storage/RecordFile.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/SnapshotSlots.h"

namespace test {

// Writes `folder/prefs` holding these values (a JSON object's text, e.g. R"({"Coin": 100})").
inline void writePrefs(const std::filesystem::path& folder, const std::string& values) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs") << R"({"format": "goblin-squash prefs", "version": 1, "values": )"
                                    << values << "}";
}

inline nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// The newest whole save snapshot in a folder, as a game starting there would read it.
class DiskSave {
public:
    explicit DiskSave(const std::filesystem::path& folder)
        : snapshot_(eng::SnapshotSlots(folder, eng::atomic_file::systemFileOps()).load().snapshot) {}

    bool exists() const { return snapshot_.has_value(); }
    std::uint64_t sequence() const { return snapshot_ ? snapshot_->sequence : 0; }
    double gameTime() const { return snapshot_ ? snapshot_->gameTime : 0.0; }
    // A file by its name in the folder ("prefs", "saveId", ...).
    const std::vector<std::uint8_t>* file(const std::string& name) const {
        return snapshot_ ? snapshot_->find(name) : nullptr;
    }
    std::map<std::string, int, std::less<>> prefs() const {
        eng::PrefsStore p;
        if (const auto* bytes = file("prefs")) p.load(*bytes, "prefs");
        return p.values();
    }
    int pref(const std::string& key, int otherwise = 0) const {
        auto all = prefs();
        auto it = all.find(key);
        return it == all.end() ? otherwise : it->second;
    }
    // A saved record by the game's name for it ("Id", "Collectible", "Bottle").
    template <class R>
    std::optional<R> record(const std::string& name) const {
        const auto* bytes = file(eng::SavedFiles::fileName(name));
        if (!bytes) return std::nullopt;
        return eng::fromDecoded<R>(eng::record_codec::decode(*bytes, name), name);
    }

private:
    std::optional<eng::Snapshot> snapshot_;
};

// The disk under the save writer, for a test's lifetime: counts synced writes and, while `full`
// is set, refuses them (ENOSPC) as a full or failing disk does. Make it before the engine: the
// writer takes the file calls it will use when it is made.
class FlakyDisk {
public:
    FlakyDisk() : scoped_(ops()) {}
    bool full = false;
    int syncs = 0;  // synced snapshot writes that went through

private:
    eng::atomic_file::FileOps ops() {
        eng::atomic_file::FileOps o = eng::atomic_file::systemFileOps();
        o.pwrite = [this, real = o.pwrite](int fd, const void* data, std::size_t size, off_t at) {
            if (!full) return real(fd, data, size, at);
            errno = ENOSPC;
            return ssize_t{-1};
        };
        o.fdatasync = [this, real = o.fdatasync](int fd) {
            if (full) {
                errno = ENOSPC;
                return -1;
            }
            ++syncs;
            return real(fd);
        };
        return o;
    }
    eng::atomic_file::ScopedFileOps scoped_;
};

// A saved record as the running game holds it now (what the next snapshot writes).
template <class R>
std::optional<R> savedRecord(const std::string& name) {
    const auto* bytes = eng::SavedFiles::read(name);
    if (!bytes) return std::nullopt;
    return eng::fromDecoded<R>(eng::record_codec::decode(*bytes, name), name);
}

}  // namespace test
