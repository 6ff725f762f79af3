/*
 * Holds the saved files and the prefs in memory and writes them together as numbered snapshots.
 * open() fills the store from the last good snapshot or from separate older files; writeFile() and
 * removeFile() then change memory and mark it dirty. endOfFrame() decides when saveNow() hands a
 * snapshot to the writer, and checkWriter() later picks up the result. The older files are deleted
 * only after a snapshot holding them is durable. SavedFiles reaches the active store, or a
 * fallback when there is none.
 */
#include "platform/storage/SaveStore.h"

#include "platform/base/Log.h"
#include "platform/storage/AppFolder.h"
#include "platform/storage/AtomicFile.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
SaveStore* g_active = nullptr;
// Made on first use and kept until the program ends, so the static functions work even when no
// store is active.
SaveStore& fallback() {
    static SaveStore s;
    return s;
}
SaveStore& store() {
    return g_active ? *g_active : fallback();
}

// A name split in two (the data path's last part and the file's own), compared without
// building the whole.
bool sameName(std::string_view whole, std::string_view head, std::string_view tail) {
    // The sizes are compared first, which keeps both substr() calls in range. "ab1.dat" matches
    // head "ab" with tail "1.dat" (7 = 2 + 5), and equally an empty head with the whole name as
    // tail.
    return whole.size() == head.size() + tail.size() && whole.substr(0, head.size()) == head &&
           whole.substr(head.size()) == tail;
}
}  // namespace

SaveStore::SaveStore(fs::path folder, bool threaded) : folder_(std::move(folder)) {
    // Without a folder there are no slots and no writer, and the store lives in memory only; the
    // other methods test folder_ or writer_ before using them.
    if (folder_.empty()) return;
    slots_ = std::make_unique<SnapshotSlots>(folder_, atomic_file::currentFileOps());
    writer_ = std::make_unique<SaveWriter>(*slots_, threaded);
}

// Writes only what was already handed to the writer. Changes made since the last saveNow() need a
// call to finish() first.
SaveStore::~SaveStore() {
    deactivate();
    writer_.reset();  // writes what still waits
}

void SaveStore::activate() {
    g_active = this;
    prefs_.activate();
}

void SaveStore::deactivate() {
    prefs_.deactivate();
    // Another store may have become active since; then it must stay so, and the fallback is left
    // alone.
    if (g_active != this) return;
    g_active = nullptr;
    // The fallback is emptied so that nothing kept there earlier shows up once this store is gone.
    fallback().entries_.clear();
    fallback().prefs_.clear();
}

SaveStore* SaveStore::active() {
    return g_active;
}

// ---- reading at start -------------------------------------------------------------------

void SaveStore::open(const std::vector<std::string>& olderFiles) {
    if (folder_.empty()) return;
    removeLeftovers(olderFiles);
    SnapshotSlots::Loaded loaded = slots_->load();
    for (auto& p : loaded.problems)
        Log::error("saved game {}: {}", folder_.string(), p);
    // The damaged snapshots are set aside before anything new can be saved, so later saves don't
    // cost the copies.
    if (loaded.damaged) {
        slots_->setAsideDamaged();
        Log::error(
            "no whole saved game in {}; copies of the damaged ones are kept beside them, and the "
            "game starts from what the older files hold, or afresh",
            folder_.string());
    }
    // With no snapshot, whatever older files exist become the saved game; with none of those
    // either, the store stays empty.
    if (!loaded.snapshot) {
        carryOver(withPrefs(olderFiles));
        return;
    }
    // Must come before carryOver(): it sets sequence_, from which the number of the carrying
    // snapshot is worked out, and newer files then replace the entries read here.
    loadSnapshot(*loaded.snapshot);
    // Files of the older layout beside a snapshot: older than it, they were carried over already
    // (a kill came before they were removed); newer, something wrote them since (an older build
    // of the game, say), and they are carried over again rather than lost.
    std::vector<std::string> newer, leftover;
    for (const std::string& name : withPrefs(olderFiles)) {
        std::error_code ec;
        const fs::path path = folder_ / name;
        // symlink_status() does not follow links, so a link is passed over, as is a name with no
        // file.
        if (!fs::is_regular_file(fs::symlink_status(path, ec))) continue;
        (fs::last_write_time(path, ec) >= loaded.written ? newer : leftover).push_back(name);
    }
    // These are covered by the snapshot just read, so they can go at once. removeCarriedOver()
    // also empties the list, ready for carryOver() to fill with the newer names.
    carriedOver_ = leftover;
    removeCarriedOver();
    if (!newer.empty()) carryOver(newer);
}

std::vector<std::string> SaveStore::withPrefs(const std::vector<std::string>& olderFiles) {
    std::vector<std::string> names = olderFiles;
    names.insert(names.begin(), kPrefsName);
    return names;
}

// Only the names given and the prefs file, each with ".tmp" added, are looked for; other files in
// the folder are left alone.
void SaveStore::removeLeftovers(const std::vector<std::string>& names) {
    std::vector<std::string> temps{std::string(kPrefsName) + ".tmp"};
    for (auto& n : names)
        temps.push_back(n + ".tmp");
    const int removed = AppFolder::removeFiles(folder_, temps);
    if (removed > 0) Log::info("removed {} leftover temp file(s) from {}", removed, folder_.string());
}

void SaveStore::loadSnapshot(const Snapshot& snapshot) {
    // Numbering goes on from what was read: after snapshot 7 the next save is 8, and 7 already
    // counts as durable.
    sequence_ = durable_ = snapshot.sequence;
    for (auto& [name, bytes] : snapshot.entries) {
        if (name == kPrefsName) {
            loadPrefs(bytes, folder_ / kPrefsName, false);
            continue;
        }
        // The stored name is whole, so it goes in as the tail with an empty head; later lookups
        // with a split name still find it.
        Entry& e = entry("", name);
        e.bytes = bytes;
        e.present = true;
    }
    Log::debug("saved game {}: snapshot {} read ({} file(s))", folder_.string(), snapshot.sequence,
               snapshot.entries.size());
}

// The older layout: one file each. Each is read as it was (a damaged one is set aside exactly as
// before); the first snapshot then holds them all, and they go once it is on disk.
void SaveStore::carryOver(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const fs::path path = folder_ / name;
        const bool isPrefs = name == kPrefsName;
        std::optional<std::vector<std::uint8_t>> bytes;
        try {
            bytes = atomic_file::read(path, isPrefs ? kMaxPrefsBytes : kMaxFileBytes);
        } catch (const StorageError& e) {
            // The unreadable file is moved out of the way and the loop goes on, so one bad file
            // does not stop the rest from being carried over.
            auto aside = atomic_file::setAside(path, atomic_file::SetAside::Move);
            Log::error("saved file {} cannot be read ({}); {}, and it is treated as missing", path.string(),
                       e.reason(), aside ? "moved aside as " + *aside : std::string("left in place"));
            continue;
        }
        if (!bytes) continue;
        // Listed before loadPrefs() runs, because that takes the name off again when it has moved
        // the file aside.
        carriedOver_.push_back(name);
        if (isPrefs) {
            loadPrefs(*bytes, path, true);
            continue;
        }
        Entry& e = entry("", name);
        e.bytes = std::move(*bytes);
        e.present = true;
    }
    if (carriedOver_.empty()) return;
    // Marks the files changed and asks for a save at the end of the next frame without waiting for
    // the interval.
    filesDirty_ = true;
    soon_ = true;
    // saveNow() raises sequence_ before it builds, so this is the number of the next snapshot.
    // With sequence_ at 4 it is 5, and a durable 5 or later one lets the old files go.
    carriedOverIn_ = sequence_ + 1;
    Log::debug("carrying {} saved file(s) of the older layout in {} over into one snapshot",
               carriedOver_.size(), folder_.string());
}

// `onDisk`: the bytes are a prefs file of the older layout (set aside by moving or copying it,
// as such files always were); otherwise they came out of a snapshot and are kept as a copy.
void SaveStore::loadPrefs(const std::vector<std::uint8_t>& bytes, const fs::path& from, bool onDisk) {
    const std::string where = from.string();
    // load() has already replaced the store's values; what follows only keeps the original bytes
    // and logs what happened.
    const PrefsStore::Loaded result = prefs_.load(bytes, where);
    if (result == PrefsStore::Loaded::Clean) return;
    std::optional<std::string> aside;
    if (result == PrefsStore::Loaded::Unreadable) {
        aside = onDisk ? atomic_file::setAside(from, atomic_file::SetAside::Move)
                       : atomic_file::keepAside(from, bytes);
        Log::error("prefs file {} cannot be read ({}); {}, starting with empty prefs", where,
                   prefs_.unreadableReason(),
                   aside ? "moved aside as " + *aside : std::string("left in place"));
        if (onDisk && aside) std::erase(carriedOver_, std::string(kPrefsName));  // it is gone already
        return;
    }
    // Some values were dropped, so the bytes as they were are kept as a copy before later saves
    // write the shortened set.
    aside = atomic_file::keepAside(from, bytes);
    Log::warn("prefs file {}: kept {} value(s); the original is kept as {}", where, prefs_.values().size(),
              aside ? *aside : std::string("(no copy)"));
}

// ---- files ------------------------------------------------------------------------------

SaveStore::Entry* SaveStore::find(std::string_view head, std::string_view tail) {
    for (auto& e : entries_)
        if (sameName(e.name, head, tail)) return &e;
    return nullptr;
}

const SaveStore::Entry* SaveStore::find(std::string_view head, std::string_view tail) const {
    for (auto& e : entries_)
        if (sameName(e.name, head, tail)) return &e;
    return nullptr;
}

// Finds or adds. A new entry starts as not present, so it stays out of snapshots until the caller
// sets its bytes and the flag.
SaveStore::Entry& SaveStore::entry(std::string_view head, std::string_view tail) {
    if (Entry* e = find(head, tail)) return *e;
    std::string name(head);
    name += tail;
    entries_.push_back({std::move(name), {}, false});
    return entries_.back();
}

// An entry that was removed reads as missing, the same as one that never existed.
const std::vector<std::uint8_t>* SaveStore::file(std::string_view head, std::string_view tail) const {
    const Entry* e = find(head, tail);
    return e && e->present ? &e->bytes : nullptr;
}

void SaveStore::writeFile(std::string_view head, std::string_view tail, const std::uint8_t* data,
                          std::size_t size) {
    const auto started = std::chrono::steady_clock::now();
    Entry* e = find(head, tail);
    if (!e) {
        std::string name = std::string(head) + std::string(tail);
        // Checked only when an entry is new, since an existing one has a usable name. The prefs
        // name is refused because saveNow() writes the prefs under it in the same snapshot.
        if (!snapshot_codec::validEntryName(name) || name == kPrefsName) {
            Log::error("\"{}\" is not a name a saved file can have; not saved", name);
            return;
        }
        e = &entry(head, tail);
    }
    // The data must not point into this same buffer, such as the bytes file() returned for this
    // name, because assign() does not allow that.
    e->bytes.assign(data, data + size);  // the entry's buffer keeps its room
    e->present = true;
    filesDirty_ = true;
    frameTime_ += std::chrono::steady_clock::now() - started;
}

void SaveStore::removeFile(std::string_view head, std::string_view tail) {
    Entry* e = find(head, tail);
    // Removing a file that is not there leaves the store unchanged, so it causes no needless
    // snapshot.
    if (!e || !e->present) return;
    // The entry stays in the list with its buffer's room for a later write; saveNow() skips it,
    // which is how the removal reaches the disk.
    e->present = false;
    e->bytes.clear();
    filesDirty_ = true;
}

std::optional<std::string> SaveStore::setAside(std::string_view head, std::string_view tail) {
    Entry* e = find(head, tail);
    if (!e || !e->present) return std::nullopt;
    std::optional<std::string> aside;
    // The copy has to be made before removeFile(), which clears the bytes. Without a folder no
    // copy is made, but the file is still removed from the store.
    if (!folder_.empty()) aside = atomic_file::keepAside(folder_ / e->name, e->bytes);
    removeFile(head, tail);
    return aside;
}

// ---- saving -----------------------------------------------------------------------------

void SaveStore::endOfFrame(double playDelta) {
    playTime_ += playDelta;
    sinceSave_ += playDelta;
    // Looked at before the decision to save, so a failure found this frame is already known to it.
    checkWriter();
    // The small margin absorbs rounding in the summed frame times: ten steps of 0.1 add up to
    // slightly less than 1.0, which would otherwise put a save off by a frame.
    if (dirty() && (soon_ || sinceSave_ + 1e-9 >= kInterval)) saveNow();
    // Closes the measurement of this frame, including a save made just above; stats() reports this
    // finished value.
    lastFrameTime_ = frameTime_;
    frameTime_ = {};
}

void SaveStore::saveNow() {
    // Cleared even when nothing has changed, so a request for an early save does not linger until
    // some later change.
    soon_ = false;
    if (!dirty()) return;
    if (folder_.empty()) {  // in memory only: nothing to write
        prefs_.markSaved();
        filesDirty_ = retry_ = false;
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    SnapshotBuilder b(building_, ++sequence_, playTime_);
    // The prefs are encoded straight into the snapshot and go in even when they are empty.
    b.addFilled(kPrefsName, [this](std::vector<std::uint8_t>& out) { prefs_.encode(out); });
    for (const Entry& e : entries_)
        if (e.present) b.add(e.name, e.bytes.data(), e.bytes.size());
    b.finish();
    writer_->submit(building_, sequence_);
    // The flags are cleared on handing over, not once the data is on disk. A write that fails
    // later is caught by checkWriter(), which sets retry_.
    prefs_.markSaved();
    filesDirty_ = retry_ = false;
    sinceSave_ = 0.0;
    frameTime_ += std::chrono::steady_clock::now() - started;
}

// What the writer has finished since the last look: a failure is said once (and the state is
// written again at the next save point), a recovery once.
void SaveStore::checkWriter() {
    // The count of finished writes is compared first, so a frame with no news returns here without
    // fetching the result.
    if (!writer_ || writer_->finished() == seen_) return;
    const SaveWriter::Result r = writer_->result();
    // Taken from the same result that is handled below, so a write finishing in between still
    // counts as news at the next look.
    seen_ = r.finished;
    durable_ = r.durableSequence;
    if (r.lastFailed) {
        if (failuresInARow_++ == 0)
            Log::error("could not save the game: {}; playing on from memory, and trying again", r.error);
        retry_ = true;
    } else if (failuresInARow_ > 0) {
        Log::info("the game is saved again, after {} failed attempt(s)", failuresInARow_);
        failuresInARow_ = 0;
    }
    // Compared with >= because the first carrying snapshot may fail; a later one holds the same
    // entries.
    if (!carriedOver_.empty() && carriedOverIn_ != 0 && durable_ >= carriedOverIn_) removeCarriedOver();
}

void SaveStore::removeCarriedOver() {
    const int removed = AppFolder::removeFiles(folder_, carriedOver_);
    if (removed > 0)
        Log::debug("removed {} saved file(s) of the older layout from {}: a snapshot holds them now", removed,
                   folder_.string());
    // Emptied even if a file could not be removed; open() deals with such a file when it finds it
    // beside the snapshot.
    carriedOver_.clear();
}

// The order matters: the last changes are handed over first, then waited for.
void SaveStore::finish() {
    saveNow();
    waitForWrites();
}

void SaveStore::waitForWrites() {
    if (!writer_) return;
    writer_->waitIdle();
    // Looks at the result at once, so a failure is logged and carried-over files are removed even
    // if no further frame comes.
    checkWriter();
}

SaveStore::Stats SaveStore::stats() const {
    Stats s;
    // This is the last snapshot number, not a count for this run: a game loaded at 40 and saved
    // twice gives 42.
    s.snapshots = sequence_;
    s.lastFrameSeconds = std::chrono::duration<double>(lastFrameTime_).count();
    // A store in memory only has no writer, so the remaining figures keep their defaults.
    if (!writer_) return s;
    const SaveWriter::Result r = writer_->result();
    s.durable = r.durableSequence;
    s.syncs = r.syncs;
    s.failures = r.failures;
    s.replaced = r.replaced;
    return s;
}

// ---- the game's files -------------------------------------------------------------------

const std::vector<std::uint8_t>* SavedFiles::read(std::string_view name) {
    // The data path name goes in front as the head, so the entry is found without building the
    // joined string.
    return store().file(AppFolder::kDataPathName, name);
}

void SavedFiles::write(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    store().writeFile(AppFolder::kDataPathName, name, bytes.data(), bytes.size());
}

void SavedFiles::remove(std::string_view name) {
    store().removeFile(AppFolder::kDataPathName, name);
}

std::optional<std::string> SavedFiles::setAside(std::string_view name) {
    return store().setAside(AppFolder::kDataPathName, name);
}

std::string SavedFiles::fileName(std::string_view name) {
    // The two parts are joined with nothing between them, giving the very name the entry has in
    // the store and in the snapshot.
    return std::string(AppFolder::kDataPathName) + std::string(name);
}

}  // namespace eng
