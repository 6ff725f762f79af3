#include "platform/base/Utf8.h"

#include <cstdint>

namespace eng {

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    while (i < n) {
        const std::uint8_t c = at(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead byte: how many continuation bytes follow, and the range the second byte must be
        // in (which is where overlong forms, surrogates and code points past U+10FFFF show).
        int extra = 0;
        std::uint8_t lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (n - i <= static_cast<std::size_t>(extra)) return false;
        if (at(i + 1) < lo || at(i + 1) > hi) return false;
        for (int k = 2; k <= extra; ++k)
            if ((at(i + k) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace eng
