/*
 * Resets one frame's draw data, returning camera, lighting and statistics to their defaults.
 */
#include "platform/render/DrawList.h"

namespace eng {

void DrawList::clear() {
    camera = CameraData{};
    lighting = LightingData{};
    instances.clear();
    batches.clear();
    billboards.clear();
    blobShadows.clear();
    stats = RenderStats{};
}

}  // namespace eng
