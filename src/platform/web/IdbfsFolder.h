#pragma once
// IdbfsFolder: the app folder on the browser's IndexedDB, so saves survive a reload.
//
// The browser build's files live in memory; IndexedDB is where they last. `load` mounts
// Emscripten's IDBFS at the app folder and reads what an earlier visit saved, which takes a few
// animation frames: the game starts once `ready()` says so. After that every atomic write (prefs,
// record files) marks the folder changed, and `syncIfChanged` (run after each frame) copies the
// changes back, one sync at a time. A sync the browser refuses (or that has not ended after ten
// seconds) is logged once per run of failures and tried again a second later; the game goes on with what it
// has in memory, as on the desktop when the disk refuses a write. Saves that cannot be read are logged and
// left as they are: the visit plays from memory and never syncs over them. When the page is hidden the
// pending changes are synced at once, since a hidden page runs no frames.
//
// The page's script finds the folder's path in `Module.appFolder`.
//
// Where there is no IndexedDB (the headless run under node, whose files are the real disk), the
// folder is used as it is and is ready at once.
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

    // Something outside the atomic writes changed the folder (files removed or set aside).
    static void markChanged();
    // Starts copying the folder to IndexedDB when it changed and no copy is running.
    static void syncIfChanged();
    // Called from the page's script when the read or sync number `generation` ends; `error` is
    // empty on success.
    static void finished(bool loading, int generation, const std::string& error);
};

}  // namespace eng::web
