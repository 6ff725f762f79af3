#pragma once
// SaveStore: everything the game keeps between runs (the prefs and the saved record files) held
// in memory and written as one snapshot, so the files on disk always come from the same moment
// of play: one pickup, sale or purchase is saved whole or not at all.
//
// Saving is coalesced: changed state is written at most once a second of play (the first
// change after a quiet second goes out at the end of its frame), and at once when it matters
// (saveSoon: a purchase, a finished level, a reset, a scene load; saveNow: the app paused, the
// engine shut down). The main thread only builds the snapshot's bytes into a buffer it reuses;
// the writer thread writes and syncs them (SaveWriter, SnapshotSlots). A failed write is logged
// once, the game plays on from memory, and the next save point tries again.
//
// Files are named as in the app folder ("prefs", "saveId", ...). A folder in the older layout,
// one file each, is read once and carried over: its files go when the first snapshot is on disk.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Prefs.h"
#include "platform/storage/RecordEncoder.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/SnapshotSlots.h"

namespace eng {

class SaveStore {
public:
    static constexpr const char* kPrefsName = "prefs";
    static constexpr std::size_t kMaxPrefsBytes = 4u << 20;
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr double kInterval = 1.0;  // seconds of play between two saves, at most

    // An empty folder keeps everything in memory. `threaded` writes on a thread of its own.
    explicit SaveStore(std::filesystem::path folder = {}, bool threaded = kThreadsAvailable);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Reads the newest snapshot, or carries over the older layout's files (`olderFiles`: the
    // game's saved files by name; the prefs are always looked for). Removes leftover temp files
    // of those names first.
    void open(const std::vector<std::string>& olderFiles);

    PrefsStore& prefs() { return prefs_; }
    const std::filesystem::path& folder() const { return folder_; }

    // A saved file's bytes, or nullptr when there is none. Each name is given in two parts that
    // are joined ("save" and "Id" name the file "saveId"), so no call builds a string.
    const std::vector<std::uint8_t>* file(std::string_view head, std::string_view tail = {}) const;
    void writeFile(std::string_view head, std::string_view tail, const std::uint8_t* data, std::size_t size);
    void removeFile(std::string_view head, std::string_view tail = {});
    // Keeps what the file held as "<name>.corrupt" (or the next free set-aside name) and
    // forgets it; returns the name used.
    std::optional<std::string> setAside(std::string_view head, std::string_view tail = {});

    bool dirty() const { return filesDirty_ || prefs_.dirty() || retry_; }
    // Saves at the end of this frame, however soon after the last save.
    void saveSoon() { soon_ = true; }
    // End of frame: saves when something changed and the time has come (`playDelta`: the frame's
    // unscaled game time).
    void endOfFrame(double playDelta);
    // Builds and hands over a snapshot now, when anything changed.
    void saveNow();
    // saveNow, then waits until the writer is done (exit).
    void finish();
    // Waits until what was handed over is on disk (tests, benchmarks).
    void waitForWrites();

    struct Stats {
        std::uint64_t snapshots = 0;  // built and handed over
        std::uint64_t durable = 0;    // sequence of the newest snapshot on disk
        std::uint64_t syncs = 0;      // synced writes so far
        std::uint64_t failures = 0;
        std::uint64_t replaced = 0;     // snapshots replaced before they were written
        double lastFrameSeconds = 0.0;  // main-thread time spent saving in the last frame
    };
    Stats stats() const;

    // The store the SavedFiles functions act on.
    void activate();
    void deactivate();
    static SaveStore* active();

#ifdef __EMSCRIPTEN__
    static constexpr bool kThreadsAvailable = false;
#else
    static constexpr bool kThreadsAvailable = true;
#endif

private:
    struct Entry {
        std::string name;
        std::vector<std::uint8_t> bytes;
        bool present = false;
    };
    Entry* find(std::string_view head, std::string_view tail);
    const Entry* find(std::string_view head, std::string_view tail) const;
    Entry& entry(std::string_view head, std::string_view tail);
    void loadSnapshot(const Snapshot& snapshot);
    // Reads these files of the older layout into the store.
    void carryOver(const std::vector<std::string>& names);
    static std::vector<std::string> withPrefs(const std::vector<std::string>& olderFiles);
    void loadPrefs(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& from, bool onDisk);
    void removeLeftovers(const std::vector<std::string>& names);
    void checkWriter();
    void removeCarriedOver();

    std::filesystem::path folder_;
    PrefsStore prefs_;
    std::vector<Entry> entries_;
    std::unique_ptr<SnapshotSlots> slots_;
    std::unique_ptr<SaveWriter> writer_;
    std::vector<std::uint8_t> building_;
    std::uint64_t sequence_ = 0;
    std::uint64_t seen_ = 0;  // writer results already looked at
    std::uint64_t durable_ = 0;
    double sinceSave_ = kInterval;
    double playTime_ = 0.0;
    bool filesDirty_ = false;
    bool soon_ = false;
    bool retry_ = false;
    int failuresInARow_ = 0;
    std::vector<std::string> carriedOver_;  // older files to remove once a snapshot is on disk
    std::uint64_t carriedOverIn_ = 0;       // the snapshot that holds them
    std::chrono::steady_clock::duration frameTime_{}, lastFrameTime_{};
};

// The game's saved files, named as the persistent data path's files are: the data path
// followed by a name ("<app folder>/save" + "Id" is the file "saveId"). They live in the active
// store (an in-memory one when no engine runs).
class SavedFiles {
public:
    static const std::vector<std::uint8_t>* read(std::string_view name);
    static void write(std::string_view name, const std::vector<std::uint8_t>& bytes);
    static void remove(std::string_view name);
    static std::optional<std::string> setAside(std::string_view name);
    // A typed record, encoded (RecordFile.h), as that file.
    template <class R>
    static void writeRecord(std::string_view name, const R& record) {
        std::vector<std::uint8_t> bytes;
        record_codec::encodeInto(record, bytes);
        write(name, bytes);
    }
    // The file's name in the app folder.
    static std::string fileName(std::string_view name);
};

}  // namespace eng
