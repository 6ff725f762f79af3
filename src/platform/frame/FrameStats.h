#pragma once
// FrameStats: what one frame's draw lists cost to draw, counted from the lists alone so that a
// headless run counts exactly what the window would draw: 3D draw calls (one per instanced
// batch, one for all billboards, one for all blob shadows), instances, triangles, and the UI
// pass's draw calls (its triangles in batches of one texture and one clip rectangle, the texts
// in the default font's atlas, as the GL UI renderer batches them).
#include <cstdint>

namespace eng {

struct RenderFrame;

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    std::int64_t triangles = 0;
    int uiDrawCalls = 0;

    static FrameStats count(const RenderFrame& frame);
};

}  // namespace eng
