/*
 * Turns quads into indexed triangles grouped in batches that share a texture and clip state. A
 * plain or sliced quad becomes one or nine cells in its unit square, each cut to the fill amount
 * and then mapped to the screen through a Frame; a radial fill becomes a triangle fan instead.
 * Everything is appended to the mesh, so call order is draw order.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/UiDrawList.h"

namespace eng {
namespace {

// A piece of the quad in its own unit square (s, t) with the matching uv range.
struct Cell {
    float s0, s1, t0, t1;
    float u0, u1, v0, v1;
};

// Maps the unit square to the screen: (0, 0) gives the origin and (1, 1) the origin plus both
// axes. Rotated and skewed quads need no special case.
struct Frame {
    Vec2 origin, axisS, axisT;
    Vec2 at(float s, float t) const { return origin + axisS * s + axisT * t; }
};

UiMeshBatch& batchFor(UiMesh& out, const TexturePtr& tex, bool clipped, const Rect& clip) {
    if (!out.batches.empty()) {
        // Only the last batch can be extended. Joining an earlier one with the same texture would
        // draw this quad beneath what was added in between. The clip rectangle matters only when
        // clipping is on.
        UiMeshBatch& b = out.batches.back();
        if (b.texture == tex && b.clipped == clipped && (!clipped || b.clipRect == clip)) return b;
    }
    UiMeshBatch b;
    b.texture = tex;
    b.clipped = clipped;
    b.clipRect = clip;
    b.indexStart = static_cast<std::uint32_t>(out.indices.size());
    out.batches.push_back(b);
    return out.batches.back();
}

void emitCell(const Cell& c, const Frame& f, const Vec4& color, UiMeshBatch& b, UiMesh& out) {
    // Drops empty or inverted cells, which is how zero-width borders and cells outside the fill
    // disappear.
    if (c.s1 <= c.s0 || c.t1 <= c.t0) return;
    // Indices count from the start of the whole mesh, not of the batch.
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(UiVertex{f.at(c.s0, c.t0), Vec2(c.u0, c.v0), color});
    out.vertices.push_back(UiVertex{f.at(c.s1, c.t0), Vec2(c.u1, c.v0), color});
    out.vertices.push_back(UiVertex{f.at(c.s1, c.t1), Vec2(c.u1, c.v1), color});
    out.vertices.push_back(UiVertex{f.at(c.s0, c.t1), Vec2(c.u0, c.v1), color});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    b.indexCount += 6;
}

// Keeps the part of the cell with s (or t) in [a, b], interpolating its uvs.
Cell restrict(const Cell& c, bool alongS, float a, float b) {
    // A cell spanning s 0.25 to 0.75 with u 0 to 1, kept within [0, 0.5], ends at s = 0.5 and u =
    // 0.5, so the picture is cut and not squeezed. A cell wholly outside comes back with its end
    // before its start, and emitCell drops it.
    Cell r = c;
    if (alongS) {
        float lo = std::max(c.s0, a), hi = std::min(c.s1, b);
        float span = c.s1 - c.s0;
        auto u = [&](float s) { return span > 0 ? c.u0 + (c.u1 - c.u0) * (s - c.s0) / span : c.u0; };
        r.s0 = lo;
        r.s1 = hi;
        r.u0 = u(lo);
        r.u1 = u(hi);
    } else {
        float lo = std::max(c.t0, a), hi = std::min(c.t1, b);
        float span = c.t1 - c.t0;
        auto v = [&](float t) { return span > 0 ? c.v0 + (c.v1 - c.v0) * (t - c.t0) / span : c.v0; };
        r.t0 = lo;
        r.t1 = hi;
        r.v0 = v(lo);
        r.v1 = v(hi);
    }
    return r;
}

// Splits [0, 1] into border / middle / border, shrinking the borders if they overlap.
void slices(float length, float borderLo, float borderHi, float out[4]) {
    // Length 100 with borders 20 and 30 gives 0, 0.2, 0.7, 1. Length 40 is less than their sum of
    // 50, so both shrink by 0.8 to 16 and 24, giving 0, 0.4, 0.4, 1 with an empty middle.
    float total = borderLo + borderHi;
    float k = (length > 0.0f && total > length) ? length / total : 1.0f;
    out[0] = 0.0f;
    out[1] = length > 0.0f ? borderLo * k / length : 0.0f;
    out[2] = length > 0.0f ? 1.0f - borderHi * k / length : 1.0f;
    out[3] = 1.0f;
}

void emitRadial(const UiQuad& q, const Frame& f, UiMeshBatch& b, UiMesh& out) {
    float amount = math::clamp01(q.fillAmount);
    if (amount <= 0.0f) return;
    const float startDeg[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = startDeg[std::clamp(q.fillOrigin, 0, 3)] * math::kDeg2Rad;
    // Angles grow anticlockwise, so a clockwise fill has a negative sweep. Dividing by the sweep
    // below then gives 0 to 1 along the fill in either direction.
    float sweep = amount * 2.0f * math::kPi * (q.fillClockwise ? -1.0f : 1.0f);
    // Angles to visit: start, every square corner inside the sweep, end (at most a turn, so
    // at most five corners: fixed room, nothing allocated).
    std::array<float, 24> angles{};
    std::size_t count = 0;
    angles[count++] = start;
    const float corners[4] = {math::kPi * 0.25f, math::kPi * 0.75f, math::kPi * 1.25f, math::kPi * 1.75f};
    for (float c : corners)
        for (int turn = -2; turn <= 2; ++turn) {
            // A corner's angle may need whole turns added to land in the sweep. A clockwise half
            // fill from the bottom runs from -90° to -270° and meets the corners at -135° (225° -
            // 360°) and -225° (135° - 360°).
            float a = c + static_cast<float>(turn) * 2.0f * math::kPi;
            float rel = (a - start) / sweep;
            // The strict bounds keep a corner from repeating the start or end angle, and the count
            // check leaves room for the end.
            if (rel > 0.0f && rel < 1.0f && count + 1 < angles.size()) angles[count++] = a;
        }
    std::sort(angles.begin() + 1, angles.begin() + static_cast<std::ptrdiff_t>(count),
              [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
    angles[count++] = start + sweep;
    auto onSquare = [](float a) {
        Vec2 d(std::cos(a), std::sin(a));
        // Dividing by the larger component pushes the point from the circle to the square's edge:
        // 45° gives (1, 1), 0° gives (1, 0.5).
        float m = std::max(std::abs(d.x), std::abs(d.y));
        return Vec2(0.5f) + d * (0.5f / m);
    };
    auto vertex = [&](Vec2 st) {
        Vec2 uv(q.uvRect.x + (q.uvRect.z - q.uvRect.x) * st.x, q.uvRect.y + (q.uvRect.w - q.uvRect.y) * st.y);
        return UiVertex{f.at(st.x, st.y), uv, q.color};
    };
    auto centre = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(vertex(Vec2(0.5f)));
    for (std::size_t i = 0; i < count; ++i)
        out.vertices.push_back(vertex(onSquare(angles[i])));
    // A fan around the centre: n edge points make n - 1 triangles. A clockwise fill winds them the
    // opposite way to a clockwise sweep's reverse, so the winding depends on the fill direction.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        auto k = static_cast<std::uint32_t>(i);
        out.indices.insert(out.indices.end(), {centre, centre + 1 + k, centre + 2 + k});
        b.indexCount += 3;
    }
}

}  // namespace

void UiMesh::clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void UiGeometry::appendQuad(const UiQuad& q, UiMesh& out) {
    // Leaves before batchFor, so an invisible quad does not split a batch.
    if (q.color.w <= 0.0f) return;
    // Three corners define the frame; the upper right is implied, so the shape is drawn as a
    // parallelogram.
    Frame f{q.corners[0], q.corners[1] - q.corners[0], q.corners[3] - q.corners[0]};
    UiMeshBatch& b = batchFor(out, q.texture, q.clipped, q.clipRect);
    if (q.fill == ImageFill::Radial360) {
        emitRadial(q, f, b, out);
        return;
    }
    std::array<Cell, 9> cells{};
    std::size_t count = 0;
    const Vec4& uv = q.uvRect;
    bool sliced = q.border != Vec4(0.0f);
    if (sliced) {
        float ss[4], ts[4];
        // Borders are in pixels, so they are measured against the side's length on screen, which
        // stays right for a rotated quad.
        slices(glm::length(f.axisS), q.border.x, q.border.z, ss);
        slices(glm::length(f.axisT), q.border.y, q.border.w, ts);
        const float us[4] = {uv.x, uv.x + q.borderUv.x, uv.z - q.borderUv.z, uv.z};
        const float vs[4] = {uv.y, uv.y + q.borderUv.y, uv.w - q.borderUv.w, uv.w};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                cells[count++] = Cell{ss[i], ss[i + 1], ts[j], ts[j + 1], us[i], us[i + 1], vs[j], vs[j + 1]};
    } else {
        cells[count++] = Cell{0, 1, 0, 1, uv.x, uv.z, uv.y, uv.w};
    }
    // The fill is measured across the whole quad, not per cell: with columns at 0, 0.2, 0.7, 1 and
    // half filled from the left, the middle one is cut at 0.5 and the right one vanishes.
    float amount = math::clamp01(q.fillAmount);
    for (std::size_t k = 0; k < count; ++k) {
        Cell c = cells[k];
        if (q.fill == ImageFill::Horizontal)
            c = q.fillOrigin == 1 ? restrict(c, true, 1.0f - amount, 1.0f) : restrict(c, true, 0.0f, amount);
        else if (q.fill == ImageFill::Vertical)
            c = q.fillOrigin == 1 ? restrict(c, false, 1.0f - amount, 1.0f)
                                  : restrict(c, false, 0.0f, amount);
        emitCell(c, f, q.color, b, out);
    }
}

void UiGeometry::appendRect(const Vec2 corners[4], const Vec4& uvRect, const Vec4& color,
                            const TexturePtr& texture, bool clipped, const Rect& clip, UiMesh& out) {
    Frame f{corners[0], corners[1] - corners[0], corners[3] - corners[0]};
    UiMeshBatch& b = batchFor(out, texture, clipped, clip);
    emitCell(Cell{0, 1, 0, 1, uvRect.x, uvRect.z, uvRect.y, uvRect.w}, f, color, b, out);
}

float UiGeometry::area(const UiMesh& mesh) {
    float total = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[mesh.indices[i]].position;
        Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the absolute cross product, so triangles count as positive whichever way they wind;
        // overlapping ones are counted twice.
        total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
}

}  // namespace eng
