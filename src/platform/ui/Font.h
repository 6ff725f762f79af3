#pragma once
// Font: a TrueType font baked once into a glyph atlas (stb_truetype), with the metrics to lay
// text runs out and turn them into glyph quads. The GL backend draws those quads with the
// same shader as the rest of the UI; installing the font as the measurer makes layout
// (TextMetrics) use the very advances the glyphs are drawn with.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/base/Math.h"
#include "platform/ui/Texture.h"

namespace eng {

struct UiTextRun;
struct UiMesh;

struct Glyph {
    Vec4 uvRect{0.0f};  // u0, v0, u1, v1 in the atlas (v up)
    Vec2 min{0.0f};     // quad corners relative to the pen on the baseline, y up, bake pixels
    Vec2 max{0.0f};
    float advance = 0.0f;  // bake pixels
};

class Font {
public:
    // Bakes the printable ASCII and Latin-1 range plus a few symbols (… • ← ↑ → ↓ €) at
    // bakeSize pixels. Null, with a log line saying why, when the file cannot be used.
    static std::shared_ptr<Font> load(const std::filesystem::path& ttf, float bakeSize = 56.0f);
    // DejaVu Sans from the system fonts, loaded once; null when it is not installed.
    static std::shared_ptr<Font> defaultFont();
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    const TexturePtr& texture() const { return texture_; }
    float bakeSize() const { return bakeSize_; }
    // A glyph by code point; missing ones fall back to '?'.
    const Glyph& glyph(std::uint32_t codepoint) const;
    bool hasGlyph(std::uint32_t codepoint) const { return glyphs_.count(codepoint) != 0; }

    float lineWidth(std::string_view line, float fontSize) const;
    // Appends the run's glyph quads (outline copies first) to the mesh, laid out inside the
    // run's corner box by its alignment, one line per '\n', 1.2 × fontSize apart.
    void appendText(const UiTextRun& run, UiMesh& mesh) const;

    // Makes TextMetrics measure with this font (keeps it alive).
    static void installAsMeasurer(const std::shared_ptr<Font>& font);

private:
    Font() = default;
    float bakeSize_ = 56.0f;
    float ascent_ = 0.0f;   // bake pixels above the baseline
    float descent_ = 0.0f;  // bake pixels below it (negative)
    TexturePtr texture_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    Glyph missing_;
};

// Next code point of UTF-8 text from position i (advanced past it); U+FFFD for bad bytes.
std::uint32_t decodeUtf8(std::string_view s, std::size_t& i);

}  // namespace eng
