#include "platform/frame/FrameStats.h"

#include <cmath>

#include "platform/frame/FrameBuilder.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiGeometry.h"

namespace eng {
namespace {

std::int64_t sceneTriangles(const DrawList& list) {
    std::int64_t n = 0;
    for (const DrawBatch& b : list.batches) {
        // The batches the GL pass would skip count for nothing.
        if (!b.mesh || !b.material || b.instanceCount == 0) continue;
        const SubMesh sm = b.mesh->subMesh(b.subMesh);
        if (sm.indexCount == 0 || sm.indexStart + sm.indexCount > b.mesh->indices.size()) continue;
        n += static_cast<std::int64_t>(sm.indexCount / 3) * b.instanceCount;
    }
    // Billboards and blob shadows are two triangles each.
    n += 2 * static_cast<std::int64_t>(list.billboards.size() + list.blobShadows.size());
    return n;
}

// The UI pass's batches: the same geometry the GL UI renderer uploads, split where the texture
// or the clip changes; batches with nothing in them or clipped away entirely are not drawn.
int countUiDrawCalls(const UiDrawList& list) {
    static UiMesh mesh;  // kept for its memory
    mesh.clear();
    const std::shared_ptr<Font> font = list.texts.empty() ? nullptr : Font::defaultFont();
    for (const UiDrawItem& item : list.items) {
        if (item.kind == UiDrawItem::Kind::Quad) {
            if (item.index < list.quads.size()) UiGeometry::appendQuad(list.quads[item.index], mesh);
        } else if (font && item.index < list.texts.size()) {
            font->appendText(list.texts[item.index], mesh);
        }
    }
    int calls = 0;
    for (const UiMeshBatch& b : mesh.batches) {
        if (b.indexCount == 0) continue;
        if (b.clipped) {
            const float x0 = std::floor(b.clipRect.x), y0 = std::floor(b.clipRect.y);
            const float x1 = std::ceil(b.clipRect.x + b.clipRect.width);
            const float y1 = std::ceil(b.clipRect.y + b.clipRect.height);
            if (x1 <= x0 || y1 <= y0) continue;
        }
        ++calls;
    }
    return calls;
}

}  // namespace

FrameStats FrameStats::count(const RenderFrame& frame) {
    FrameStats s;
    s.drawCalls = frame.scene.stats.drawCalls;
    s.instances = frame.scene.stats.instances;
    s.triangles = sceneTriangles(frame.scene);
    s.uiDrawCalls = countUiDrawCalls(frame.ui);
    return s;
}

}  // namespace eng
