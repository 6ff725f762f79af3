#pragma once
// UiDrawList: the 2D pass of one frame in draw order (first item at the back). World-space
// labels come first (far to near), then each root canvas in sorting order, each canvas's
// elements in hierarchy order (parents before children, siblings in sibling order).
//
// Coordinates are screen pixels with the origin at the bottom-left; the GL backend sets an
// orthographic projection over (0, 0)–(width, height). Colours are straight (not premultiplied)
// RGBA with every CanvasGroup alpha and button tint already applied. UiGeometry turns a quad
// (sliced, filled) into triangles, so the backend needs one textured-colour shader.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/Texture.h"

namespace eng {

enum class ImageFill {
    None,
    Horizontal,  // origin 0: from the left, 1: from the right
    Vertical,    // origin 0: from the bottom, 1: from the top
    Radial360,   // origin 0: bottom, 1: right, 2: top, 3: left; clockwise unless told otherwise
};

struct UiQuad {
    // Lower-left, lower-right, upper-right, upper-left (a rotated element keeps its shape).
    Vec2 corners[4];
    Vec4 color{1.0f};
    TexturePtr texture;  // null: a plain colour (use a white texel)
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Nine-slice: borders in pixels on screen and in uv, left/bottom/right/top; 0 = not sliced.
    Vec4 border{0.0f};
    Vec4 borderUv{0.0f};
    ImageFill fill = ImageFill::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool clipped = false;
    Rect clipRect;
    std::uint64_t sourceId = 0;  // instance id of the GameObject that drew it
};

struct UiTextRun {
    std::string text;
    Vec2 corners[4];         // the layout rectangle, as for quads
    float fontSize = 16.0f;  // pixels
    Vec4 color{1.0f};
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool outline = false;
    Vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  // pixels
    bool clipped = false;
    Rect clipRect;
    bool worldSpace = false;  // a world label (projected through the main camera)
    std::uint64_t sourceId = 0;
};

struct UiDrawItem {
    enum class Kind : std::uint8_t { Quad, Text };
    Kind kind = Kind::Quad;
    std::uint32_t index = 0;  // into quads or texts
};

// A named part of the screen this frame (ScreenRegion), in pixels from the bottom-left.
struct UiRegionRect {
    std::string name;
    Rect rect;
    bool keepsWorldTextOut = false;
    float fadeMargin = 0.0f;  // reference units
};

struct UiStats {
    int canvases = 0;
    int quads = 0;
    int texts = 0;
    int worldTexts = 0;
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    std::vector<UiTextRun> texts;
    std::vector<UiDrawItem> items;
    std::vector<UiRegionRect> regions;
    UiStats stats;

    // Empties the lists but keeps their memory, the texts' strings included, for the next frame.
    void clear();
    void addQuad(UiQuad q);
    void addText(UiTextRun t);
    // Appends a text run with default values for the caller to fill in; its string reuses the
    // memory of an earlier frame's text, so a steady UI lists its texts without allocating.
    UiTextRun& newText();
    // Takes back the run newText just appended.
    void dropLastText();

private:
    std::vector<std::string> spareStrings_;
};

}  // namespace eng
