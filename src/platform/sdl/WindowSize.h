#pragma once
// WindowSize: a window size from the command line, "WIDTHxHEIGHT" (e.g. "540x960").
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct WindowSize {
    int width = 540;
    int height = 960;

    static constexpr int kMaxSide = 16384;
    // Nothing (and a reason in `error`) unless the text is two whole numbers from 1 to
    // kMaxSide joined by an 'x'.
    static std::optional<WindowSize> parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace eng
