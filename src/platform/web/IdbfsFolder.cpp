#include "platform/web/IdbfsFolder.h"

#include <emscripten.h>

#include <optional>

#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveStore.h"

namespace {

// Mounts the IndexedDB folder (IdbFolder.js) at the folder and starts reading it. 0 when there is
// no IndexedDB to use, with the reason in `why` (left empty under node, whose files are the disk).
// Also saves and syncs at once when the page is hidden (a hidden page runs no frames).
// (JavaScript inside EM_JS goes through the C preprocessor: "==" here, never "===".)
// clang-format off
EM_JS(int, gsIdbfsMount, (const char* folderPtr, char* why, int whySize), {
    if (typeof ENVIRONMENT_IS_NODE != "undefined" && ENVIRONMENT_IS_NODE) return 0;
    var found = GsIdbFolder.factory();
    if (!found.idb) {
        stringToUTF8(found.why, why, whySize);
        return 0;
    }
    var folder = UTF8ToString(folderPtr);
    try {
        FS.mkdirTree(folder);
        FS.mount(GsIdbFolder.type, {}, folder);
    } catch (e) {
        stringToUTF8("the folder " + folder + " cannot be mounted", why, whySize);
        return 0;
    }
    Module["appFolder"] = folder;
    var finished = function(loading, generation, err) {
        Module.ccall("gs_idbfs_finished", null, ["number", "number", "number", "string"],
                     [loading, generation, err && err.gsOpenFailed ? 1 : 0,
                      err ? String(err.message || err) : ""]);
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

// Tells the page what became of its storage: "unavailable", "unreadable", "refused", "kept", or
// "handed-over" (this tab stopped writing: another one plays now).
EM_JS(void, gsTellPage, (const char* what, const char* detail), {
    if (typeof Module["onStorage"] == "function") Module["onStorage"](UTF8ToString(what), UTF8ToString(detail));
});
// clang-format on

struct State {
    std::filesystem::path folder;
    bool loading = false;  // load was called (the game got as far as its saves)
    bool persistent = false;
    bool ready = false;
    bool changed = false;
    bool syncing = false;
    bool writable = true;  // false once the saves could not be read, or another tab took over
    bool handingOver = false;
    bool handedOver = false;
    int handOverSyncs = 0;  // syncs started since the hand-over was asked for
    bool lastSyncFailed = false;
    int generation = 0;  // of the sync running or last run
    double syncStartedMs = 0.0;
    bool slowSyncReported = false;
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

// A sync that has not answered by then is reported as refused (once); it is still waited for,
// since a second sync must never run beside it.
constexpr double kSyncSlowMs = 10000.0;
constexpr int kRetryFrames = 60;  // about a second

void startSync() {
    State& s = state();
    s.syncing = true;
    s.changed = false;
    s.slowSyncReported = false;
    s.syncStartedMs = emscripten_get_now();
    gsIdbfsSync(++s.generation);
}

void reportRefused(const std::string& error) {
    State& s = state();
    if (s.failuresInARow++ > 0) return;
    eng::Log::warn("the browser refused to keep the saves ({}); the game goes on and tries again", error);
    gsTellPage("refused", error.c_str());
}

// Nothing is being written and nothing waits: the other tab may read the folder now.
void finishHandOverWhenDone() {
    State& s = state();
    if (!s.handingOver || s.syncing || (s.loading && !s.ready)) return;
    // At most two tries: the one that carries the last state, and one more if it was refused.
    if (s.changed && s.persistent && s.writable && s.handOverSyncs < 2) {
        ++s.handOverSyncs;
        startSync();
        return;
    }
    const bool lost = s.persistent && s.writable && s.lastSyncFailed;
    s.handingOver = false;
    s.handedOver = true;
    s.writable = false;
    if (lost)
        eng::Log::warn(
            "another tab plays now; the browser refused this one's last save, so its last moments are lost");
    else
        eng::Log::info("another tab plays now: this one has saved its last state and writes nothing more");
    gsTellPage("handed-over", "");
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void gs_idbfs_finished(int loading, int generation, int openFailed, const char* error) {
    eng::web::IdbfsFolder::finished(loading != 0, generation, openFailed != 0, error ? error : "");
}
// The page is hidden (another tab, the phone's home screen) or going away: it may never run
// another frame, so what changed is saved now and copied to the browser's storage at once.
EMSCRIPTEN_KEEPALIVE void gs_idbfs_page_hidden() {
    if (eng::web::IdbfsFolder::handedOver()) return;
    if (eng::SaveStore* saves = eng::SaveStore::active()) saves->saveNow();
    eng::web::IdbfsFolder::syncIfChanged();
}
// Another tab asks to play: save what this one has, copy it to the browser's storage, then
// write nothing more. The page's frames are stopped first; `onStorage("handed-over")` says
// when the other tab may start.
EMSCRIPTEN_KEEPALIVE void gs_idbfs_hand_over() {
    eng::web::IdbfsFolder::handOver();
}
}

namespace eng::web {

void IdbfsFolder::load(const std::filesystem::path& folder) {
    State& s = state();
    s.folder = folder;
    s.loading = true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    char why[256] = {};
    s.persistent = gsIdbfsMount(folder.c_str(), why, sizeof why) != 0;
    if (!s.persistent) {
        s.ready = true;
        if (why[0] != '\0') {
            Log::warn("the browser has no storage for the saves ({}); the game plays from memory only", why);
            gsTellPage("unavailable", why);
        }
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

bool IdbfsFolder::handedOver() {
    return state().handedOver;
}

void IdbfsFolder::markChanged() {
    state().changed = true;
}

void IdbfsFolder::syncIfChanged() {
    State& s = state();
    if (!s.persistent || !s.ready || !s.writable || s.handingOver) return;
    if (s.syncing) {
        if (!s.slowSyncReported && emscripten_get_now() - s.syncStartedMs > kSyncSlowMs) {
            s.slowSyncReported = true;
            reportRefused("no answer within 10 s");
        }
        return;
    }
    if (s.retryIn > 0 && --s.retryIn > 0) return;
    if (s.changed) startSync();
}

void IdbfsFolder::handOver() {
    State& s = state();
    if (s.handingOver || s.handedOver) return;
    s.handingOver = true;
    if (s.ready && s.writable)
        if (SaveStore* saves = SaveStore::active()) saves->saveNow();
    s.retryIn = 0;
    finishHandOverWhenDone();
}

void IdbfsFolder::finishedLoading(bool openFailed, const std::string& error) {
    State& s = state();
    s.ready = true;
    if (error.empty()) {
        Log::debug("app folder {}: saves read from the browser", s.folder.string());
    } else if (openFailed) {
        // No storage after all: the game plays from memory, as without IndexedDB.
        s.persistent = false;
        Log::warn("the browser's storage could not be opened ({}); the game plays from memory only", error);
        gsTellPage("unavailable", error.c_str());
    } else {
        // What could not be read is not written over: this visit plays from memory only.
        s.writable = false;
        Log::warn(
            "the saves kept by the browser could not be read ({}); playing without them, "
            "and this visit leaves them as they are",
            error);
        gsTellPage("unreadable", error.c_str());
    }
    finishHandOverWhenDone();
}

void IdbfsFolder::finished(bool loading, int generation, bool openFailed, const std::string& error) {
    State& s = state();
    if (loading) {
        finishedLoading(openFailed, error);
        return;
    }
    if (!s.syncing || generation != s.generation) return;
    s.syncing = false;
    s.lastSyncFailed = !error.empty();
    if (!error.empty()) {
        reportRefused(error);
        s.changed = true;
        s.retryIn = kRetryFrames;
    } else {
        if (s.failuresInARow > 0) {
            Log::info("the browser keeps the saves again");
            gsTellPage("kept", "");
        }
        s.failuresInARow = 0;
    }
    if (s.handingOver) {
        finishHandOverWhenDone();
        return;
    }
    // Written while this sync ran: copy again now, even if no frame comes (hidden page).
    if (s.changed && s.retryIn == 0) startSync();
}

}  // namespace eng::web
