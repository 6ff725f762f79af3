#pragma once
// RenderScene: walks the enabled renderers, the particle systems that have particles and the
// lights once per frame and fills a DrawList: frustum culling by world bounds, grouping by
// (mesh, sub-mesh, material) into instanced batches, each renderer with the mesh's level of
// detail that fits its size on the screen (Mesh::setLods), and the counts headless tests and
// benchmarks read. Everything it needs between frames it keeps, so a steady scene builds its
// list without touching the heap.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace eng {

class Camera;
class MeshRenderer;

class RenderScene {
public:
    // Fills `out` for the given camera (Camera::main() when null). Without any camera nothing
    // is culled and the camera block is marked invalid.
    void build(DrawList& out, const Camera* camera = nullptr);

    bool cullingEnabled() const { return culling_; }
    void setCullingEnabled(bool v) { culling_ = v; }

private:
    using Planes = std::array<Vec4, 6>;
    struct Key {
        const Mesh* mesh = nullptr;
        int subMesh = 0;
        const Material* material = nullptr;
        bool operator==(const Key&) const = default;
    };
    // A batch in the making. Every key keeps its own across frames, so its instance list
    // keeps the memory its largest frame needed; `stamp` tells whether this build uses it.
    struct Pending {
        DrawBatch batch;
        std::vector<InstanceData> instances;
        float farthest = 0.0f;
        float nearest = 0.0f;
        std::uint32_t stamp = 0;
    };
    // Open-addressing table from a key to its Pending, kept between builds.
    struct Slot {
        Key key;
        bool used = false;
        std::uint32_t batch = 0;
    };

    bool setUpCamera(DrawList& out, const Camera* camera, Planes& planes);
    const MeshPtr& lodOf(const MeshPtr& mesh, const Bounds& worldBounds) const;
    static void setUpLighting(DrawList& out);
    void addRenderers(DrawList& out, const Camera* camera, const Planes& planes, bool cull);
    bool addRenderer(DrawList& out, const MeshRenderer& r, const Mat4& world, const Bounds& wb,
                     const Camera* camera);
    Pending& batchFor(const MeshPtr& mesh, int subMesh, const MaterialPtr& material);
    void growTable();
    void emitBatches(DrawList& out, const Camera* camera);
    static void addParticles(DrawList& out);
    static void finishStats(DrawList& out);

    bool culling_ = true;
    float lodScale_ = 0.0f;  // pixels per metre at one metre of depth (0: no levels of detail)
    Vec3 lodEye_{0.0f};
    Vec3 lodForward_{0.0f, 0.0f, 1.0f};
    std::vector<Slot> table_;
    std::vector<Pending> pending_;
    std::uint32_t stamp_ = 0;
    std::vector<std::uint32_t> order_;  // the batches of this build
};

}  // namespace eng
