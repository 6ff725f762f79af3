#include "platform/web/IdbfsFolder.h"

#include <emscripten.h>

#include <optional>

#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveStore.h"

namespace {

// Mounts IDBFS at the folder and starts reading it; 0 when there is no IndexedDB to use.
// Also saves and syncs at once when the page is hidden (a hidden page runs no frames).
// (JavaScript inside EM_JS goes through the C preprocessor: "==" here, never "===".)
// clang-format off
EM_JS(int, gsIdbfsMount, (const char* folderPtr), {
    if (typeof IDBFS == "undefined" || typeof indexedDB == "undefined" ||
        (typeof ENVIRONMENT_IS_NODE != "undefined" && ENVIRONMENT_IS_NODE))
        return 0;
    var folder = UTF8ToString(folderPtr);
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        return 0;  // not a folder we can use: the game says so when it makes it
    }
    Module["appFolder"] = folder;
    var finished = function(loading, generation, err) {
        Module.ccall("gs_idbfs_finished", null, ["number", "number", "string"],
                     [loading, generation, err ? String(err.message || err) : ""]);
    };
    Module["gsIdbfsSync"] = function(generation) {
        FS.syncfs(false, function(err) { finished(0, generation, err); });
    };
    FS.syncfs(true, function(err) { finished(1, 0, err); });
    var pageHidden = function() { Module.ccall("gs_idbfs_page_hidden", null, [], []); };
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState == "hidden") pageHidden();
    });
    window.addEventListener("pagehide", pageHidden);
    return 1;
});

EM_JS(void, gsIdbfsSync, (int generation), {
    Module["gsIdbfsSync"](generation);
});
// clang-format on

struct State {
    std::filesystem::path folder;
    bool persistent = false;
    bool ready = false;
    bool changed = false;
    bool syncing = false;
    bool writable = true;  // false once the saves could not be read
    int generation = 0;    // of the sync running or last run
    double syncStartedMs = 0.0;
    int retryIn = 0;  // frames before a failed sync is tried again
    int failuresInARow = 0;
    std::optional<eng::atomic_file::ScopedFileOps> ops;
};

State& state() {
    static State s;
    return s;
}

// The storage's system calls, noting each file that was synced (a save snapshot written in its
// slot, a set-aside copy), reached its final name, or went away.
eng::atomic_file::FileOps watchingOps() {
    eng::atomic_file::FileOps ops = eng::atomic_file::systemFileOps();
    ops.fdatasync = [real = ops.fdatasync](int fd) {
        const int r = real(fd);
        if (r == 0) state().changed = true;
        return r;
    };
    ops.fsync = [real = ops.fsync](int fd) {
        const int r = real(fd);
        if (r == 0) state().changed = true;
        return r;
    };
    ops.rename = [real = ops.rename](const char* from, const char* to) {
        const int r = real(from, to);
        if (r == 0) state().changed = true;
        return r;
    };
    ops.unlink = [real = ops.unlink](const char* path) {
        const int r = real(path);
        if (r == 0) state().changed = true;
        return r;
    };
    return ops;
}

// A sync that has not called back by then is taken as refused: Emscripten's IDBFS never calls
// back when the browser aborts its write transaction (a full store does).
constexpr double kSyncTimeoutMs = 10000.0;

void startSync() {
    State& s = state();
    s.syncing = true;
    s.changed = false;
    s.syncStartedMs = emscripten_get_now();
    gsIdbfsSync(++s.generation);
}

void failSync(const std::string& error) {
    State& s = state();
    s.syncing = false;
    if (s.failuresInARow++ == 0)
        eng::Log::warn("the browser refused to keep the saves ({}); the game goes on and tries again", error);
    s.changed = true;
    s.retryIn = 60;  // about a second of frames
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void gs_idbfs_finished(int loading, int generation, const char* error) {
    eng::web::IdbfsFolder::finished(loading != 0, generation, error ? error : "");
}
// The page is hidden (another tab, the phone's home screen) or going away: it may never run
// another frame, so what changed is saved now and copied to the browser's storage at once.
EMSCRIPTEN_KEEPALIVE void gs_idbfs_page_hidden() {
    if (eng::SaveStore* saves = eng::SaveStore::active()) saves->saveNow();
    eng::web::IdbfsFolder::syncIfChanged();
}
}

namespace eng::web {

void IdbfsFolder::load(const std::filesystem::path& folder) {
    State& s = state();
    s.folder = folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    s.persistent = gsIdbfsMount(folder.c_str()) != 0;
    if (!s.persistent) {
        s.ready = true;
        return;
    }
    s.ops.emplace(watchingOps());
    Log::debug("app folder {}: reading the saves kept by the browser", folder.string());
}

bool IdbfsFolder::ready() {
    return state().ready;
}

bool IdbfsFolder::persistent() {
    return state().persistent;
}

void IdbfsFolder::markChanged() {
    state().changed = true;
}

void IdbfsFolder::syncIfChanged() {
    State& s = state();
    if (!s.persistent || !s.ready || !s.writable) return;
    if (s.syncing) {
        if (emscripten_get_now() - s.syncStartedMs > kSyncTimeoutMs) failSync("no answer within 10 s");
        return;
    }
    if (s.retryIn > 0 && --s.retryIn > 0) return;
    if (s.changed) startSync();
}

void IdbfsFolder::finished(bool loading, int generation, const std::string& error) {
    State& s = state();
    if (loading) {
        s.ready = true;
        if (!error.empty()) {
            // What could not be read is not written over: this visit plays from memory only.
            s.writable = false;
            Log::warn(
                "the saves kept by the browser could not be read ({}); playing without them, "
                "and this visit leaves them as they are",
                error);
        } else {
            Log::debug("app folder {}: saves read from the browser", s.folder.string());
        }
        return;
    }
    if (!s.syncing || generation != s.generation) return;  // a sync already given up on
    if (!error.empty()) {
        failSync(error);
        return;
    }
    s.syncing = false;
    if (s.failuresInARow > 0) Log::info("the browser keeps the saves again");
    s.failuresInARow = 0;
    // Written while this sync ran: copy again now, even if no frame comes (hidden page).
    if (s.changed) startSync();
}

}  // namespace eng::web
