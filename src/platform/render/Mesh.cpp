/*
 * Checks CPU-side triangle data, completes it and answers which index range or detail level to
 * draw. Callers fill the public vectors, then call finish(), which validates the indices before it
 * derives normals, uvs and bounds from them. The draw side relies on the id and version to notice
 * new data and on valid() to skip broken meshes.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "platform/base/Log.h"

namespace eng {
namespace {
// Atomic, so meshes created on several threads still get distinct ids.
std::atomic<std::uint64_t> g_nextMeshId{1};
}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(g_nextMeshId.fetch_add(1)) {}

bool Mesh::finish() {
    // The version moves and validity drops before any check, so a failed finish() leaves the mesh
    // marked invalid under a new version.
    ++version_;
    valid_ = false;
    if (indices.size() % 3 != 0) {
        Log::error("mesh '{}': {} indices is not a whole number of triangles", name_, indices.size());
        return false;
    }
    for (std::uint32_t i : indices) {
        if (i >= positions.size()) {
            Log::error("mesh '{}': index {} is past the {} vertices", name_, i, positions.size());
            return false;
        }
    }
    for (const SubMesh& s : subMeshes) {
        // Widened before adding, so a large start plus count does not wrap in 32 bits and pass the
        // test.
        if (static_cast<std::size_t>(s.indexStart) + s.indexCount > indices.size()) {
            Log::error("mesh '{}': a sub-mesh runs past the index list", name_);
            return false;
        }
    }
    if (normals.size() != positions.size()) recalculateNormals();
    if (uvs.size() != positions.size()) uvs.assign(positions.size(), Vec2(0.0f));
    if (positions.empty()) {
        bounds_ = Bounds{};
    } else {
        bounds_ = Bounds{positions[0], positions[0]};
        for (const Vec3& p : positions)
            bounds_.encapsulate(p);
    }
    valid_ = true;
    return true;
}

void Mesh::setLods(std::vector<MeshLod> lods) {
    // Written as a negated comparison so that a NaN radius is dropped too; NaN would break the
    // ordering the sort needs.
    std::erase_if(lods, [](const MeshLod& l) { return !l.mesh || !(l.radiusPixels > 0.0f); });
    // lodFor() keeps the last level that fits, so the order must be descending: with 40, 20 and
    // 10, a radius of 15 passes 40 and 20 and picks 20.
    std::sort(lods.begin(), lods.end(),
              [](const MeshLod& a, const MeshLod& b) { return a.radiusPixels > b.radiusPixels; });
    lods_ = std::move(lods);
}

SubMesh Mesh::subMesh(int index) const {
    if (subMeshes.empty()) return SubMesh{0, static_cast<std::uint32_t>(indices.size())};
    if (index < 0) index = 0;
    if (index >= static_cast<int>(subMeshes.size())) index = static_cast<int>(subMeshes.size()) - 1;
    return subMeshes[static_cast<std::size_t>(index)];
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Counter-clockwise from the front in a left-handed frame: the plain cross product points
        // inward, so the face normal is its negation.
        Vec3 n = -glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is not normalized, so its length grows with the triangle's area and
        // larger triangles weigh more in the shared normal.
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        float len = glm::length(n);
        // A vertex no triangle uses, or whose face normals cancel out, has no direction to
        // normalize and gets straight up.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
}

}  // namespace eng
