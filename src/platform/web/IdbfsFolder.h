#pragma once
// IdbfsFolder: the app folder on the browser's IndexedDB, so saves survive a reload.
//
// The browser build's files live in memory; IndexedDB is where they last. `load` mounts the
// IndexedDB folder (IdbFolder.js, laid out as Emscripten's IDBFS lays it out) at the app folder
// and reads what an earlier visit saved, which takes a few animation frames: the game starts
// once `ready()` says so. After that every atomic write (the save snapshot, set-aside copies)
// marks the folder changed, and `syncIfChanged` (run after each frame) copies the changes back.
// One sync runs at a time, always: a sync that has not answered after ten seconds is reported
// but still waited for. A sync the browser refuses is logged once per run of failures and tried
// again a second later; the game goes on with what it has in memory, as on the desktop when the
// disk refuses a write. Saves that cannot be read are logged and left as they are: the visit plays
// from memory and never syncs over them. A browser without IndexedDB (or one that throws when it
// is read, or will not open it) plays from memory. When the page is hidden the pending changes are
// synced at once, since a hidden page runs no frames.
//
// The page hears of each of these through `Module.onStorage(what, detail)`, to tell the player.
// `Module._gs_hand_over()` (another tab is taking over) saves, syncs, and then writes nothing
// more, so that this tab's older state can never overwrite the other tab's newer one.
//
// The page's script finds the folder's path in `Module.appFolder`.
//
// Where there is no IndexedDB at all (the headless run under node, whose files are the real
// disk), the folder is used as it is and is ready at once.
#include <filesystem>
#include <string>

namespace eng::web {

class IdbfsFolder {
public:
    // Makes the folder when missing and starts reading it from IndexedDB.
    static void load(const std::filesystem::path& folder);
    // The saved files are in place (or there was nothing to read them from).
    static bool ready();
    // The folder lives on IndexedDB.
    static bool persistent();
    // Another tab plays: this one has written its last and writes nothing more.
    static bool handedOver();

    // Something outside the atomic writes changed the folder (files removed or set aside).
    static void markChanged();
    // Starts copying the folder to IndexedDB when it changed and no copy is running.
    static void syncIfChanged();
    // Saves now, copies the folder once more, then stops writing for good.
    static void handOver();
    // Called from the page's script when the read (`loading`) or the sync number `generation`
    // ends; `error` is empty on success, `openFailed` when IndexedDB could not even be opened.
    static void finished(bool loading, int generation, bool openFailed, const std::string& error);

private:
    static void finishedLoading(bool openFailed, const std::string& error);
};

}  // namespace eng::web
