/*
 * Turns what a captured frame drew into a JSON list beside its PNG. Canvas and world text, GUI
 * commands and named regions are each reduced to plain records in top-left image pixels, which
 * toJson serialises and write saves. The functions are static and share no state, so the caller
 * collects the records between capture and write.
 */
#include "platform/sdl/ScreenshotSidecar.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

namespace eng {

bool ScreenshotSidecar::textBounds(const UiTextRun& run, const UiMesh& mesh, std::size_t firstVertex,
                                   std::size_t endVertex, int imageWidth, int imageHeight, DrawnText& out) {
    // An end past the mesh is shortened, and an empty range leaves here, before the inverted seed
    // bounds below could become a rectangle.
    endVertex = std::min(endVertex, mesh.vertices.size());
    if (firstVertex >= endVertex || run.color.w <= 0.01f) return false;
    Vec2 mn(1e30f), mx(-1e30f);
    for (std::size_t i = firstVertex; i < endVertex; ++i) {
        mn = glm::min(mn, mesh.vertices[i].position);
        mx = glm::max(mx, mesh.vertices[i].position);
    }
    Rect r = Rect::fromMinMax(mn, mx);
    // Both cuts happen while the rectangle is still in bottom-left pixels, the space of the clip
    // rectangle, so they must stay ahead of the flip.
    if (run.clipped) r = r.intersect(run.clipRect);
    r = r.intersect(Rect{0.0f, 0.0f, static_cast<float>(imageWidth), static_cast<float>(imageHeight)});
    if (r.width < 1.0f || r.height < 1.0f) return false;
    out.text = run.text;
    // The top edge becomes the new y: in an image 960 high, y 900 with height 40 gives 960 - 940 =
    // 20.
    out.rect = Rect{r.x, static_cast<float>(imageHeight) - (r.y + r.height), r.width, r.height};
    out.source = run.worldSpace ? "world" : "canvas";
    out.fontSize = run.fontSize;
    return true;
}

bool ScreenshotSidecar::guiText(const GuiCommand& c, int imageWidth, int imageHeight, DrawnText& out) {
    if (c.kind == GuiCommand::Kind::Space || c.text.empty() || c.color.w <= 0.01f) return false;
    Rect r =
        c.rect.intersect(Rect{0.0f, 0.0f, static_cast<float>(imageWidth), static_cast<float>(imageHeight)});
    // Less than a pixel left in either direction counts as not drawn, and out is still untouched
    // then.
    if (r.width < 1.0f || r.height < 1.0f) return false;
    out.text = c.text;
    out.rect = r;
    out.source = "gui";
    out.fontSize = c.style.fontSize;
    return true;
}

// Flips y as textBounds does but cuts nothing, so a region reaching above the image gets a
// negative y.
DrawnRegion ScreenshotSidecar::region(const UiRegionRect& r, int imageHeight) {
    return DrawnRegion{r.name,
                       Rect{r.rect.x, static_cast<float>(imageHeight) - (r.rect.y + r.rect.height),
                            r.rect.width, r.rect.height},
                       r.keepsWorldTextOut};
}

std::string ScreenshotSidecar::toJson(std::int64_t frame, int imageWidth, int imageHeight,
                                      const std::vector<DrawnText>& texts,
                                      const std::vector<DrawnRegion>& regions) {
    nlohmann::json j;
    j["frame"] = frame;
    j["width"] = imageWidth;
    j["height"] = imageHeight;
    j["origin"] = "top-left";
    // Made an array explicitly so that a frame without texts writes [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const DrawnText& t : texts) {
        list.push_back({{"text", t.text},
                        {"source", t.source},
                        {"fontSize", t.fontSize},
                        {"x", t.rect.x},
                        {"y", t.rect.y},
                        {"width", t.rect.width},
                        {"height", t.rect.height}});
    }
    j["texts"] = std::move(list);
    nlohmann::json areas = nlohmann::json::array();
    for (const DrawnRegion& r : regions) {
        areas.push_back({{"name", r.name},
                         {"keepsWorldTextOut", r.keepsWorldTextOut},
                         {"x", r.rect.x},
                         {"y", r.rect.y},
                         {"width", r.rect.width},
                         {"height", r.rect.height}});
    }
    j["regions"] = std::move(areas);
    // Replace, not throw: a label with broken UTF-8 must not cost the screenshot.
    return jsonText(j, 2) + "\n";
}

std::filesystem::path ScreenshotSidecar::pathFor(const std::filesystem::path& png) {
    return std::filesystem::path(png.string() + ".ui.json");
}

bool ScreenshotSidecar::write(const std::filesystem::path& png, std::int64_t frame, int imageWidth,
                              int imageHeight, const std::vector<DrawnText>& texts,
                              const std::vector<DrawnRegion>& regions) {
    // Serialising sits inside the try too, so its exceptions also end as false, on which
    // SdlBackend marks the screenshot failed and closes.
    try {
        atomic_file::write(pathFor(png), toJson(frame, imageWidth, imageHeight, texts, regions));
        return true;
    } catch (const std::exception& e) {
        Log::error("cannot write the screenshot's text list {}: {}", pathFor(png).string(), e.what());
        return false;
    }
}

}  // namespace eng
