/*
 * Stamps each event with the frame, game time and UTC milliseconds, keeps it in a bounded memory
 * list and, when a folder is set, writes it as a line of JSON. append() updates memory first and
 * then hands the text to writeLine(), which checks the cap, rotates a full file and appends. These
 * steps share one State object, and its failing flag turns a run of write errors into a single
 * warning. open() sets the folder and clears the run but leaves the cap as it was.
 */
#include "platform/analytics/EventLog.h"

#include <chrono>
#include <fstream>
#include <string>

#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/base/StaticReset.h"
#include "platform/time/Time.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

struct State {
    fs::path folder;
    std::vector<nlohmann::json> run;
    std::size_t count = 0;
    std::uintmax_t maxBytes = EventLog::kDefaultMaxBytes;
    bool failing = false;  // in a run of failed writes: said once, quiet until one succeeds
};

// A function-local static is built on first use, so it works whatever order other files' statics
// start in.
State& state() {
    static State s;
    return s;
}
// A fresh program's counters and cap; the folder is the engine's, which stays.
const StaticReset g_reset{[] {
    State& s = state();
    // Taken out before the whole state is replaced, since State{} would leave the folder empty and
    // turn off file writing.
    fs::path folder = std::move(s.folder);
    s = State{};
    s.folder = std::move(folder);
}};

void fail(const std::string& what) {
    State& s = state();
    if (!s.failing) Log::warn("analytics log: {}; events are dropped until a write succeeds", what);
    s.failing = true;
}

// Moves a full file aside so the next line starts a fresh one. False when it cannot.
bool rotateIfFull(const fs::path& file, std::uintmax_t lineBytes) {
    std::error_code ec;
    // A missing file counts as size 0. Both calls report into the same ec, so the one test below
    // covers either.
    const std::uintmax_t size = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
    if (ec) {
        fail("cannot read the size of " + file.string() + ": " + ec.message());
        return false;
    }
    // With a cap of 1024 and 1000 bytes on disk, a line of 24 bytes still fits and one of 25
    // rotates.
    if (size == 0 || size + lineBytes <= state().maxBytes) return true;
    fs::rename(file, file.parent_path() / EventLog::kRotatedFileName, ec);
    if (ec) {
        fail("cannot rotate " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

void writeLine(const std::string& line) {
    State& s = state();
    const fs::path file = s.folder / EventLog::kFileName;
    // The extra byte is the newline. This test comes before rotation, so an event that could not
    // fit even in a fresh file does not push the older log out.
    if (line.size() + 1 > s.maxBytes) {
        fail("an event of " + std::to_string(line.size()) + " bytes is larger than the log's cap");
        return;
    }
    if (!rotateIfFull(file, line.size() + 1)) return;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    // Flushing here brings a disk error into the stream state while it can still be tested; the
    // destructor would swallow it.
    if (out) out.flush();
    if (!out) {
        fail("could not append to " + file.string());
        return;
    }
    s.failing = false;
}

}  // namespace

void EventLog::open(const fs::path& folder) {
    State& s = state();
    s.folder = folder;
    s.run.clear();
    s.count = 0;
    s.failing = false;
}

const fs::path& EventLog::folder() {
    return state().folder;
}

void EventLog::append(nlohmann::json event) {
    try {
        State& s = state();
        event["frame"] = Time::frameCount();
        event["gameTime"] = Time::timeAsDouble();
        event["utc"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
        // Counting and remembering come before the disk, so a failed write loses the event from
        // the file alone.
        ++s.count;
        if (s.run.size() >= kRunMemory) s.run.erase(s.run.begin());
        s.run.push_back(event);
        if (s.folder.empty()) return;
        writeLine(jsonText(event));
    } catch (const std::exception& e) {
        fail(std::string("an event could not be written: ") + e.what());
    }
}

const std::vector<nlohmann::json>& EventLog::thisRun() {
    return state().run;
}

std::size_t EventLog::countThisRun() {
    return state().count;
}

std::uintmax_t EventLog::maxBytes() {
    return state().maxBytes;
}

void EventLog::setMaxBytes(std::uintmax_t bytes) {
    state().maxBytes = bytes < 1024 ? 1024 : bytes;
}

}  // namespace eng
