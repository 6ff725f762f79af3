#pragma once
// RenderScene: walks the live renderers, particle systems and lights once per frame and
// fills a DrawList: frustum culling by world bounds, grouping by (mesh, sub-mesh, material)
// into instanced batches, and the counts headless tests and benchmarks read.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"

namespace eng {

class Camera;

class RenderScene {
public:
    // Fills `out` for the given camera (Camera::main() when null). Without any camera nothing
    // is culled and the camera block is marked invalid.
    void build(DrawList& out, const Camera* camera = nullptr);

    bool cullingEnabled() const { return culling_; }
    void setCullingEnabled(bool v) { culling_ = v; }

private:
    struct Key {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Pending {
        DrawBatch batch;
        std::vector<InstanceData> instances;
        float farthest = 0.0f;
    };

    bool culling_ = true;
    // Kept between frames so steady scenes do not allocate.
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    std::vector<Pending> pending_;
};

}  // namespace eng
