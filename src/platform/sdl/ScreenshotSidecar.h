#pragma once
// ScreenshotSidecar: the list of texts that were really drawn in a screenshot's frame, with
// their on-screen rectangles, written next to the PNG as `<png>.ui.json`. It lets a test (or a
// person chasing a layout bug) check that a label appeared where it should without OCR.
//
// Rectangles are the ink bounds of the glyph quads that were drawn (outline included), cut to
// the run's clip rectangle and to the image, in image pixels with a TOP-left origin.
// Plain data and no GL, so it is tested without a window.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace eng {

struct UiTextRun;
struct UiMesh;
struct GuiCommand;
struct UiRegionRect;

struct DrawnText {
    std::string text;
    Rect rect;           // image pixels, top-left origin, y down
    std::string source;  // "canvas", "world" (a world label) or "gui" (the immediate-mode GUI)
    float fontSize = 0.0f;
};

// A named screen region of the frame (ScreenRegion), in the same pixels as the texts.
struct DrawnRegion {
    std::string name;
    Rect rect;  // image pixels, top-left origin, y down
    bool keepsWorldTextOut = false;
};

class ScreenshotSidecar {
public:
    // The drawn bounds of the glyph vertices [firstVertex, endVertex) that `run` appended to
    // `mesh`, or nothing when none of it is on screen (or it is fully transparent).
    static bool textBounds(const UiTextRun& run, const UiMesh& mesh, std::size_t firstVertex,
                           std::size_t endVertex, int imageWidth, int imageHeight, DrawnText& out);
    // A Gui command (already top-left) as a drawn text; false for spaces and empty text.
    static bool guiText(const GuiCommand& command, int imageWidth, int imageHeight, DrawnText& out);
    // A frame's region (bottom-left pixels) as listed beside the texts.
    static DrawnRegion region(const UiRegionRect& region, int imageHeight);

    static std::string toJson(std::int64_t frame, int imageWidth, int imageHeight,
                              const std::vector<DrawnText>& texts,
                              const std::vector<DrawnRegion>& regions = {});
    // `<png>.ui.json`
    static std::filesystem::path pathFor(const std::filesystem::path& png);
    // Writes atomically; false (logged) on failure.
    static bool write(const std::filesystem::path& png, std::int64_t frame, int imageWidth, int imageHeight,
                      const std::vector<DrawnText>& texts, const std::vector<DrawnRegion>& regions = {});
};

}  // namespace eng
