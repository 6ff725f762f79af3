/*
 * Sends each message to spdlog and then to the registered listeners. The listener list is shared
 * process-wide and guarded by one mutex, and LogCapture is a listener that lives as long as its
 * object.
 */
#include "platform/base/Log.h"

#include <spdlog/spdlog.h>

#include <mutex>
#include <vector>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
};

// Built on first use, so logging from another file's static initialiser works.
LogState& state() {
    static LogState s;
    return s;
}

spdlog::level::level_enum toSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            return spdlog::level::off;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    // The message is passed as an argument, so braces in it are not read as format fields.
    spdlog::log(toSpd(level), "{}", message);
    // Listeners run on a copy, outside the lock, so one may log or remove itself without
    // deadlocking on the non-recursive mutex.
    std::vector<Listener> copy;
    {
        std::lock_guard lock(state().mutex);
        for (auto& [id, l] : state().listeners)
            copy.push_back(l);
    }
    for (auto& l : copy)
        l(level, message);
}

int Log::addListener(Listener listener) {
    std::lock_guard lock(state().mutex);
    int id = state().nextId++;
    state().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::removeListener(int id) {
    std::lock_guard lock(state().mutex);
    auto& v = state().listeners;
    std::erase_if(v, [id](auto& p) { return p.first == id; });
}

void Log::setConsoleLevel(LogLevel level) {
    spdlog::set_level(toSpd(level));
}

LogCapture::LogCapture() {
    // The callback holds this object's address, so the destructor must unregister it.
    id_ = Log::addListener([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::removeListener(id_);
}

int LogCapture::count(std::string_view needle) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
