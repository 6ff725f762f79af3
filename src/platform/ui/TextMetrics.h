#pragma once
// Text measurement for layout. Without a font loaded it estimates with per-glyph advances
// close to DejaVu Sans; the GL backend, which owns the real font, installs a measurer so
// layout and drawing agree. Sizes are in the same units as fontSize.
#include <functional>
#include <string_view>

#include "platform/base/Math.h"

namespace eng {

class TextMetrics {
public:
    // Width of one line (no newlines) at the font size.
    using Measurer = std::function<float(std::string_view line, float fontSize)>;

    static float lineWidth(std::string_view line, float fontSize);
    static float lineHeight(float fontSize) { return fontSize * 1.2f; }
    // Widest line × number of lines.
    static Vec2 measure(std::string_view text, float fontSize);

    // Installs real metrics; an empty function restores the estimate.
    static void setMeasurer(Measurer m);
    static float estimateLineWidth(std::string_view line, float fontSize);
};

}  // namespace eng
