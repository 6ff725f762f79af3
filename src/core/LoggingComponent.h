/*
 * Gives derived components log helpers that share one switch, off by default; while it is off,
 * each helper returns before any text is formatted. PrintLog picks the engine's log level from its
 * type argument, while the two Show helpers write at info level.
 */
#pragma once
// A component base with switchable debug logging to the engine log.
#include <fmt/format.h>

#include <string>

#include "core/GameObjects.h"

namespace game {

class LoggingComponent : public Component {
public:
    enum class LogType { Info = 0, Warning = 1, Exception = 2 };

    bool debugger = false;

protected:
    // The message is passed as a format argument, so braces inside a string are printed as they
    // are.
    template <class M>
    void PrintLog(const M& message, LogType type) {
        if (!debugger) return;
        std::string text = fmt::format("{}", message);
        switch (type) {
            case LogType::Warning:
                eng::Log::write(eng::LogLevel::Warning, text);
                break;
            case LogType::Exception:
                eng::Log::write(eng::LogLevel::Error, text);
                break;
            default:
                eng::Log::write(eng::LogLevel::Info, text);
                break;
        }
    }

    template <class I, class O>
    void ShowLog(const I& identifier, const O& obj) {
        if (!debugger) return;
        eng::Log::write(eng::LogLevel::Info, fmt::format("{} : {}", identifier, obj));
    }

    template <class I, class O>
    void ShowColorLog(const I& identifier, const O& obj, const std::string& color) {
        if (!debugger) return;
        // With identifier Gold and value 5, the color tag encloses "Gold : " and the 5 follows
        // outside it.
        eng::Log::write(eng::LogLevel::Info,
                        fmt::format("<color={}>{} : </color> {}", color, identifier, obj));
    }
};

}  // namespace game
