#pragma once
// Where the game keeps its files: the app folder ($XDG_DATA_HOME/goblin-squash, by default
// ~/.local/share/goblin-squash, or --data-dir). The persistent data path handed to the game
// is "<app folder>/save", a string with no trailing separator: record files are named by
// appending their name to it, so they stay inside the app folder.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class AppFolder {
public:
    // The persistent data path's last part: saved files are named by appending to it.
    static constexpr const char* kDataPathName = "save";
    static std::filesystem::path defaultPath();
    static void set(const std::filesystem::path& folder);
    static const std::filesystem::path& get();
    static std::string persistentDataPath();

    // Creates the folder if needed; throws std::runtime_error with a clear reason otherwise.
    static void ensureExists(const std::filesystem::path& folder);

    // The files the engine itself keeps in the app folder (the save snapshots, and the prefs
    // and temp files of the older one-file-each layout), with the temp and set-aside copies of
    // each; the game adds its own record files to this list.
    static std::vector<std::string> engineFileNames();
    // Each base name with its ".tmp" companion and every set-aside name (".corrupt",
    // ".corrupt.1", ...).
    static std::vector<std::string> withCompanions(const std::vector<std::string>& baseNames);
    // Removes exactly the named plain files from the folder (never links, folders or anything
    // else); returns how many were removed.
    static int removeFiles(const std::filesystem::path& folder, const std::vector<std::string>& names);
};

}  // namespace eng
