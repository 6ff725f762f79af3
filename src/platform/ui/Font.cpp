/*
 * Bakes a TrueType file into one atlas texture and lays text out as quads that sample it. load()
 * packs the glyphs, copies the coverage into the texture and stores each glyph's box, atlas
 * rectangle and advance in bake pixels. lineWidth() and appendText() decode UTF-8, look the glyphs
 * up and scale by fontSize / bakeSize_, so measured and drawn widths agree. The atlas is flipped
 * to have its first row at the bottom, and the glyph boxes and texture coordinates are flipped to
 * match; these have to change together.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/Log.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

namespace eng {

// Needs i < s.size() on entry. At least one byte is consumed even on bad input, so loops that
// advance only through this call come to an end.
std::uint32_t decodeUtf8(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F, leaving 3;
    // the next byte adds 0x29, and (3 << 6) | 0x29 is U+00E9.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a character that starts there is still decoded by
        // the next call.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

std::shared_ptr<Font> Font::load(const std::filesystem::path& ttf, float bakeSize) {
    std::ifstream in(ttf, std::ios::binary);
    if (!in) {
        Log::warn("font '{}' cannot be opened; text falls back to estimated metrics", ttf.string());
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // info points into data and does not copy it, so data has to live until the last stbtt call
    // that reads the font.
    stbtt_fontinfo info;
    if (data.size() < 12 ||
        !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        Log::warn("font '{}' is not a TrueType font we can read", ttf.string());
        return nullptr;
    }
    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c)
        codepoints.push_back(c);
    for (int c = 160; c < 256; ++c)
        codepoints.push_back(c);
    for (int c : {0x2026, 0x2022, 0x2190, 0x2191, 0x2192, 0x2193, 0x20AC})
        codepoints.push_back(c);
    // A font cut down to fewer characters (the browser build's) would draw boxes for the rest.
    int missing = 0;
    // Glyph index 0 means the font lacks the character. missing++ runs only for those, and is 0
    // just for the first. The font is still used.
    int firstMissing = 0;
    for (int c : codepoints)
        if (stbtt_FindGlyphIndex(&info, c) == 0 && missing++ == 0) firstMissing = c;
    if (missing > 0)
        Log::warn("font '{}' has no glyph for {} of the characters the game draws (the first: U+{:04X})",
                  ttf.string(), missing, firstMissing);

    std::vector<stbtt_packedchar> packed(codepoints.size());
    int size = 512;
    std::vector<unsigned char> bitmap;
    bool ok = false;
    // Tries pages of 512, 1024, 2048 and 4096 pixels a side, starting with a blank bitmap each
    // time.
    for (; size <= 4096 && !ok; size *= 2) {
        bitmap.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, bitmap.data(), size, size, 0, 2, nullptr)) break;
        stbtt_pack_range range{};
        range.font_size = bakeSize;
        range.array_of_unicode_codepoints = codepoints.data();
        range.num_chars = static_cast<int>(codepoints.size());
        range.chardata_for_range = packed.data();
        ok = stbtt_PackFontRanges(&pc, data.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pc);
        // Leaves before the loop doubles size again; the texture and coordinates below need the
        // size that fitted.
        if (ok) break;
    }
    if (!ok) {
        Log::warn("font '{}': glyphs do not fit an atlas page", ttf.string());
        return nullptr;
    }

    std::shared_ptr<Font> font(new Font());
    font->bakeSize_ = bakeSize;
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
    font->ascent_ = static_cast<float>(asc) * scale;
    font->descent_ = static_cast<float>(desc) * scale;
    // White glyphs with coverage in alpha; rows flipped so row 0 is the bottom.
    font->texture_ = std::make_shared<Texture>("font " + ttf.filename().string(), size, size);
    auto& px = font->texture_->pixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Bitmap row 0 is the top one and lands in the last texture row: with size 512, y = 0
            // goes to row 511.
            std::size_t dst = (static_cast<std::size_t>(size - 1 - y) * static_cast<std::size_t>(size) +
                               static_cast<std::size_t>(x)) *
                              4u;
            px[dst] = px[dst + 1] = px[dst + 2] = 255;
            px[dst + 3] = bitmap[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                 static_cast<std::size_t>(x)];
        }
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        float penX = 0.0f, penY = 0.0f;
        stbtt_aligned_quad q;
        // The pen starts at 0 for each glyph, which makes the quad relative to it. packed[i]
        // belongs to codepoints[i], so both must keep the same order.
        stbtt_GetPackedQuad(packed.data(), size, size, static_cast<int>(i), &penX, &penY, &q, 0);
        Glyph g;
        // stb's y grows downwards, so the bottom edge y1 becomes the minimum: y0 = -40 and y1 = 2
        // give a box from -2 to 40.
        g.min = Vec2(q.x0, -q.y1);
        g.max = Vec2(q.x1, -q.y0);
        g.uvRect = Vec4(q.s0, 1.0f - q.t1, q.s1, 1.0f - q.t0);
        g.advance = packed[i].xadvance;
        font->glyphs_[static_cast<std::uint32_t>(codepoints[i])] = g;
    }
    // '?' lies in the 32..126 range baked above, so this lookup finds a real entry.
    font->missing_ = font->glyphs_['?'];
    return font;
}

std::shared_ptr<Font> Font::defaultFont() {
    // A failed load is remembered as well: later calls return null without trying again.
    static std::shared_ptr<Font> font = load(kDefaultPath);
    return font;
}

const Glyph& Font::glyph(std::uint32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? missing_ : it->second;
}

float Font::lineWidth(std::string_view line, float fontSize) const {
    float w = 0.0f;
    for (std::size_t i = 0; i < line.size();)
        w += glyph(decodeUtf8(line, i)).advance;
    return w * fontSize / bakeSize_;
}

void Font::appendText(const UiTextRun& run, UiMesh& mesh) const {
    Vec2 axisS = run.corners[1] - run.corners[0];
    Vec2 axisT = run.corners[3] - run.corners[0];
    float boxW = glm::length(axisS), boxH = glm::length(axisT);
    // An empty box would make the divisions below divide by zero.
    if (boxW <= 0.0f || boxH <= 0.0f || run.text.empty()) return;
    // Unit vectors along the box's own edges, so text follows a rotated box.
    Vec2 ux = axisS / boxW, uy = axisT / boxH;
    float k = run.fontSize / bakeSize_;
    float lineH = TextMetrics::lineHeight(run.fontSize);
    // The lines are walked where they lie in the text (no list of them: a drawn frame
    // allocates nothing).
    const std::string_view text = run.text;
    // A trailing '\n' counts as one more, empty line, and so shifts the block.
    const std::size_t lineCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    float blockH = lineH * static_cast<float>(lineCount);
    // A block taller than the box gives a negative remainder and spills over the edges as the
    // alignment decides.
    float blockBottom = (boxH - blockH) * verticalFraction(run.alignment);
    float glyphH = (ascent_ - descent_) * k;
    auto emit = [&](Vec2 shift, const Vec4& color) {
        std::size_t start = 0;
        for (std::size_t li = 0; li < lineCount; ++li) {
            const std::size_t nl = text.find('\n', start);
            const std::string_view line =
                text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
            start = nl == std::string_view::npos ? text.size() : nl + 1;
            float lineTop = blockBottom + blockH - static_cast<float>(li) * lineH;
            // Centres the glyph height in the line: with lineH 24, glyphH 20 and a scaled ascent
            // of 16, the baseline lies 2 + 16 = 18 below the line's top.
            float baseline = lineTop - (lineH - glyphH) * 0.5f - ascent_ * k;
            float pen = (boxW - lineWidth(line, run.fontSize)) * horizontalFraction(run.alignment);
            for (std::size_t i = 0; i < line.size();) {
                const Glyph& g = glyph(decodeUtf8(line, i));
                // Characters without an area, such as the space, add no quad but still move the
                // pen.
                if (g.max.x > g.min.x && g.max.y > g.min.y) {
                    Vec2 lo(pen + g.min.x * k, baseline + g.min.y * k);
                    Vec2 hi(pen + g.max.x * k, baseline + g.max.y * k);
                    auto at = [&](float x, float y) { return run.corners[0] + ux * x + uy * y + shift; };
                    const Vec2 c[4] = {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
                    UiGeometry::appendRect(c, g.uvRect, color, texture_, run.clipped, run.clipRect, mesh);
                }
                pen += g.advance * k;
            }
        }
    };
    if (run.outline && run.outlineWidth > 0.0f) {
        const float d = run.outlineWidth;
        // 0.7 is close to 1/√2, so the diagonal copies sit about as far out as the straight ones.
        // All eight go in before the text, which then covers them.
        const Vec2 dirs[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                              {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (const Vec2& dir : dirs)
            emit(dir * d, run.outlineColor);
    }
    emit(Vec2(0.0f), run.color);
}

void Font::installAsMeasurer(const std::shared_ptr<Font>& font) {
    if (!font) {
        TextMetrics::setMeasurer({});
        return;
    }
    TextMetrics::setMeasurer(
        [font](std::string_view line, float size) { return font->lineWidth(line, size); });
}

}  // namespace eng
