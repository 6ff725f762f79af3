#pragma once
// UiGeometry: turns UiDrawList quads into triangles (nine-slicing and fills done here), so a
// GL backend needs nothing but one "texture × vertex colour" shader, a scissor for clipped
// batches, and a white texel for untextured quads. Consecutive pieces with the same texture
// and clip share a batch (one draw call).
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Texture.h"

namespace eng {

struct UiQuad;

struct UiVertex {
    Vec2 position{0.0f};  // screen pixels, origin bottom-left
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
};

struct UiMeshBatch {
    TexturePtr texture;  // null: untextured
    bool clipped = false;
    Rect clipRect;
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiMeshBatch> batches;
    void clear();
};

class UiGeometry {
public:
    static void appendQuad(const UiQuad& quad, UiMesh& out);
    // A plain textured parallelogram (glyphs, debug boxes): corners lower-left first.
    static void appendRect(const Vec2 corners[4], const Vec4& uvRect, const Vec4& color,
                           const TexturePtr& texture, bool clipped, const Rect& clip, UiMesh& out);
    // Area covered by the triangles of `mesh` (tests and sanity checks).
    static float area(const UiMesh& mesh);
};

}  // namespace eng
