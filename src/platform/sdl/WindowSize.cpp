/*
 * Parses a window size by splitting the text at the first x or X and passing both halves to
 * side(), which takes plain digits only, so a second x fails in the right half.
 */
#include "platform/sdl/WindowSize.h"

#include <charconv>

namespace eng {
namespace {

bool side(std::string_view s, int& out) {
    // Six digits fit an int, so from_chars cannot overflow; leading zeros within that length pass,
    // as in 000540.
    if (s.empty() || s.size() > 6) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out >= 1 && out <= WindowSize::kMaxSide;
}

}  // namespace

std::optional<WindowSize> WindowSize::parse(std::string_view text, std::string* error) {
    const std::size_t x = text.find_first_of("xX");
    WindowSize size;
    if (x == std::string_view::npos || !side(text.substr(0, x), size.width) ||
        !side(text.substr(x + 1), size.height)) {
        if (error)
            *error = "expected WIDTHxHEIGHT with two whole numbers from 1 to " + std::to_string(kMaxSide) +
                     " (for example 540x960), got '" + std::string(text) + "'";
        return std::nullopt;
    }
    return size;
}

}  // namespace eng
