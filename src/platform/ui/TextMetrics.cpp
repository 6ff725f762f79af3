/*
 * Measures text by cutting it at newlines and taking the widest line, with each width coming from
 * the installed measurer or, when there is none, from a rough table of advances.
 */
#include "platform/ui/TextMetrics.h"

#include <algorithm>

namespace eng {
namespace {
// A function-local static is built on first use, so a measurer can be installed even during static
// initialisation.
TextMetrics::Measurer& measurer() {
    static TextMetrics::Measurer m;
    return m;
}

// Advance in em for one code point, in the spirit of DejaVu Sans.
float advance(unsigned char c) {
    if (c == ' ') return 0.32f;
    if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == ':' || c == ';' || c == '!' ||
        c == '\'' || c == '|')
        return 0.30f;
    // Must come before the A–Z test, which would otherwise catch M and W.
    if (c == 'm' || c == 'w' || c == 'M' || c == 'W' || c == '%' || c == '@') return 0.90f;
    if (c >= 'A' && c <= 'Z') return 0.70f;
    if (c >= '0' && c <= '9') return 0.64f;
    if (c >= 0x80) return 0.62f;  // lead byte of a non-ASCII code point
    return 0.58f;
}
}  // namespace

float TextMetrics::estimateLineWidth(std::string_view line, float fontSize) {
    float em = 0.0f;
    for (unsigned char c : line) {
        // Counts a code point once, by its lead byte: the two bytes of "é" add a single 0.62 em.
        if ((c & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
        em += advance(c);
    }
    return em * fontSize;
}

float TextMetrics::lineWidth(std::string_view line, float fontSize) {
    if (measurer()) return measurer()(line, fontSize);
    return estimateLineWidth(line, fontSize);
}

Vec2 TextMetrics::measure(std::string_view text, float fontSize) {
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        // Empty text still counts as one line, and a trailing newline adds another: "a\n" at size
        // 10 is 24 high.
        std::size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        widest = std::max(widest, lineWidth(line, fontSize));
        ++lines;
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return Vec2(widest, static_cast<float>(lines) * lineHeight(fontSize));
}

void TextMetrics::setMeasurer(Measurer m) {
    measurer() = std::move(m);
}

}  // namespace eng
