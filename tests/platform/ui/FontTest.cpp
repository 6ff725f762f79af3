// The baked font: metrics close to the estimate, glyph quads laid out inside the box.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

using namespace eng;

namespace {

// Covers the path from a UTF-8 string to drawn glyphs: decoding code points, loading a font,
// measuring a line and turning a text run into textured quads. The font also plugs into
// TextMetrics, which otherwise falls back to an estimate; that hook is shared state, so a test
// that installs a font has to take it out again.
TEST(FontTest, Utf8DecodingHandlesMultiByteAndBrokenInput) {
    std::string s = "a\xC3\x97\xE2\x80\xA6\xFF";  // a × … and a stray byte
    std::size_t i = 0;
    EXPECT_EQ(decodeUtf8(s, i), 'a');
    EXPECT_EQ(decodeUtf8(s, i), 0xD7u);
    EXPECT_EQ(decodeUtf8(s, i), 0x2026u);
    // 0xFF cannot start a UTF-8 sequence. It yields the replacement character and still moves the
    // index by one byte, so a loop over broken text comes to an end.
    EXPECT_EQ(decodeUtf8(s, i), 0xFFFDu);
    EXPECT_EQ(i, s.size());
}

TEST(FontTest, AMissingFileIsReportedAndYieldsNoFont) {
    // The capture has to exist before the load, or the message would be missed.
    LogCapture log;
    EXPECT_EQ(Font::load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.contains("cannot be opened"));
}

TEST(FontTest, BakedGlyphsMeasureAndLayOutInsideTheirBox) {
    if (!std::filesystem::exists(Font::kDefaultPath)) GTEST_SKIP() << "DejaVu Sans is not installed";
    auto font = Font::defaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->hasGlyph(0x2026));
    float real = font->lineWidth("Building next area", 40.0f);
    float guess = TextMetrics::estimateLineWidth("Building next area", 40.0f);
    EXPECT_NEAR(real / guess, 1.0f, 0.2f);

    UiTextRun run;
    run.text = "120x";
    run.corners[0] = Vec2(100, 100);
    run.corners[1] = Vec2(500, 100);
    run.corners[2] = Vec2(500, 200);
    run.corners[3] = Vec2(100, 200);
    run.fontSize = 60.0f;
    UiMesh mesh;
    font->appendText(run, mesh);
    // Four glyphs, each a quad of two triangles, hence six indices apiece.
    EXPECT_EQ(mesh.indices.size(), 4u * 6u);
    ASSERT_EQ(mesh.batches.size(), 1u);
    EXPECT_EQ(mesh.batches[0].texture, font->texture());
    // Inverted start values, so the first vertex sets both bounds.
    Vec2 mn(1e9f), mx(-1e9f);
    for (const UiVertex& v : mesh.vertices) {
        mn = glm::min(mn, v.position);
        mx = glm::max(mx, v.position);
    }
    EXPECT_NEAR((mn.x + mx.x) * 0.5f, 300.0f, 6.0f);  // centred
    EXPECT_GT(mn.y, 100.0f);
    EXPECT_LT(mx.y, 200.0f);

    Font::installAsMeasurer(font);
    EXPECT_FLOAT_EQ(TextMetrics::lineWidth("120x", 60.0f), font->lineWidth("120x", 60.0f));
    // Passing null brings the estimate back; without it, later tests in the same process would
    // measure with this font.
    Font::installAsMeasurer(nullptr);
    EXPECT_FLOAT_EQ(TextMetrics::lineWidth("120x", 60.0f), TextMetrics::estimateLineWidth("120x", 60.0f));
}

}  // namespace
