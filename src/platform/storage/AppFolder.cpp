/*
 * Picks the one folder the game's files live in and works out the file names kept there. The path
 * sits in a static shared by set and get: get fills it with the default on first use and returns
 * the same value until set replaces it. Nothing is created on disk until ensureExists is called.
 */
#include "platform/storage/AppFolder.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/storage/AtomicFile.h"

namespace eng {
namespace fs = std::filesystem;
namespace {
fs::path& folder() {
    static fs::path p;
    return p;
}
}  // namespace

fs::path AppFolder::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG convention asks, and HOME is tried next.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "goblin-squash";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "goblin-squash";
    return fs::current_path() / "goblin-squash-data";
}

void AppFolder::set(const fs::path& f) {
    folder() = f;
}

const fs::path& AppFolder::get() {
    // Empty means not chosen yet, so calling set with an empty path brings the default back.
    if (folder().empty()) folder() = defaultPath();
    return folder();
}

std::string AppFolder::persistentDataPath() {
    return (get() / kDataPathName).string();
}

void AppFolder::ensureExists(const fs::path& f) {
    std::error_code ec;
    if (fs::exists(f, ec)) {
        if (!fs::is_directory(f, ec)) throw std::runtime_error(f.string() + " exists and is not a folder");
        return;
    }
    fs::create_directories(f, ec);
    if (ec) throw std::runtime_error("cannot create " + f.string() + ": " + ec.message());
}

std::vector<std::string> AppFolder::withCompanions(const std::vector<std::string>& baseNames) {
    std::vector<std::string> out;
    for (auto& b : baseNames) {
        out.push_back(b);
        out.push_back(b + ".tmp");
        // "prefs" grows to 12 names: itself, prefs.tmp, prefs.corrupt and prefs.corrupt.1 to
        // prefs.corrupt.9.
        for (auto& aside : atomic_file::setAsideNames(b))
            out.push_back(aside);
    }
    return out;
}

std::vector<std::string> AppFolder::engineFileNames() {
    auto out = withCompanions({"prefs", "snapshot.0", "snapshot.1"});
    out.push_back("analytics.jsonl");
    out.push_back("analytics.1.jsonl");  // the rotated older half of the analytics log
    return out;
}

int AppFolder::removeFiles(const fs::path& f, const std::vector<std::string>& names) {
    int n = 0;
    for (auto& name : names) {
        // A name must be a single path part, so "a/b" or ".." is skipped and cannot reach outside
        // the folder.
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") continue;
        std::error_code ec;
        fs::path p = f / name;
        // Only plain files: never follow or remove a link or a folder the user put there.
        if (fs::is_symlink(fs::symlink_status(p, ec)) || !fs::is_regular_file(fs::symlink_status(p, ec)))
            continue;
        if (fs::remove(p, ec)) ++n;
    }
    return n;
}

}  // namespace eng
