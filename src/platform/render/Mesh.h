#pragma once
// Mesh: vertex data kept on the CPU. The GL backend uploads it once per (id, version) and
// draws it instanced; headless runs only read its bounds. Meshes are shared by pointer.
//
// Winding: front faces are counter-clockwise as seen from in front of them, so with the view
// matrix the Camera hands out, GL's default front face and back-face culling apply.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Bounds.h"
#include "platform/base/Math.h"

namespace eng {

class Mesh;

// A lower-detail version of a mesh, drawn instead of it while the renderer's bounding sphere
// covers at most `radiusPixels` pixels of radius on the screen.
struct MeshLod {
    std::shared_ptr<Mesh> mesh;
    float radiusPixels = 0.0f;
};

// A range of the index list drawn with one material slot.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    // Bumped by finish(); the GL backend re-uploads when it changes.
    std::uint32_t version() const { return version_; }

    // Vertex data; edit freely, then call finish().
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    // Empty means one sub-mesh covering every index.
    std::vector<SubMesh> subMeshes;

    // Recomputes the bounds, fills missing normals/uvs and bumps the version. Returns false (and
    // logs why) when the indices point past the vertices; such a mesh draws nothing.
    bool finish();
    bool valid() const { return valid_; }

    const Bounds& bounds() const { return bounds_; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh subMesh(int index) const;
    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // Per-vertex normals from the triangles (smooth).
    void recalculateNormals();

    // Levels of detail: the renderer draws the coarsest one whose size still fits how large the
    // object stands on the screen (its bounding sphere's radius in pixels), and this mesh when
    // none does. Each should have this mesh's sub-meshes. Kept sorted, the coarsest last.
    void setLods(std::vector<MeshLod> lods);
    const std::vector<MeshLod>& lods() const { return lods_; }
    // The mesh to draw for a bounding sphere of that radius on the screen (null: this one).
    const std::shared_ptr<Mesh>* lodFor(float radiusPixels) const {
        const std::shared_ptr<Mesh>* pick = nullptr;
        for (const MeshLod& l : lods_)
            if (radiusPixels <= l.radiusPixels) pick = &l.mesh;
        return pick;
    }

private:
    std::string name_;
    std::uint64_t id_;
    std::uint32_t version_ = 0;
    bool valid_ = false;
    Bounds bounds_;
    std::vector<MeshLod> lods_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
