/*
 * Generates indexed triangle meshes for basic solids and merges meshes into multi-part ones. A
 * generator appends vertices with outward normals, joins them through addGrid and addCap without
 * caring about winding, and hands the result to finished(), which corrects the winding from the
 * normals and then calls Mesh::finish(). Vertices are duplicated wherever a normal or a texture
 * coordinate must jump. appendSubMesh stands apart: it works on existing meshes and leaves
 * finish() to the caller.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {
namespace {

using math::kPi;

// Two corners of a triangle in one place (a pole of a sphere, the tip of a cone): it covers
// nothing and is left out.
bool degenerate(const Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Corners are compared by position, not index, because the vertices at a pole have different
    // indices but the same place. The squared limit 1e-12 means a distance of 1e-6.
    auto same = [&](std::uint32_t x, std::uint32_t y) {
        const Vec3 d = m.positions[x] - m.positions[y];
        return glm::dot(d, d) < 1e-12f;
    };
    return same(a, b) || same(b, c) || same(a, c);
}

// Connects `rows` rows of `cols` vertices (appended row-major from `base`) with quads.
void addGrid(Mesh& m, std::uint32_t base, int rows, int cols) {
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (!degenerate(m, a, b, c)) m.indices.insert(m.indices.end(), {a, b, c});
    };
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            // The quad's corners are a and b on this row, d and e below them on the next. With
            // base 0, cols 3, r 1 and c 0 they are 3, 4, 6 and 7, giving triangles 3-4-7 and
            // 3-7-6. Where one row collapses to a point, one of the two triangles is dropped and
            // the other survives.
            std::uint32_t a = base + static_cast<std::uint32_t>(r * cols + c);
            std::uint32_t b = a + 1;
            std::uint32_t d = a + static_cast<std::uint32_t>(cols);
            std::uint32_t e = d + 1;
            triangle(a, b, e);
            triangle(a, e, d);
        }
    }
}

// The three arrays must grow together: Mesh::finish() replaces normals or uvs whose count differs
// from the positions.
void addVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// A disc of `segments` around the y axis at height y, facing `ny` (+1 up, −1 down).
void addCap(Mesh& m, float radius, float y, float ny, int segments) {
    // Taken before the centre is added, so it is the centre's own index and the rim starts at
    // centre + 1.
    auto centre = static_cast<std::uint32_t>(m.positions.size());
    addVertex(m, Vec3(0, y, 0), Vec3(0, ny, 0), Vec2(0.5f));
    // The rim runs one step past the last segment and repeats its first point, so the fan below
    // needs no wrap-around. The cap has its own rim vertices, since the side's normals at the same
    // places point elsewhere.
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float c = std::cos(a), s = std::sin(a);
        addVertex(m, Vec3(c * radius, y, s * radius), Vec3(0, ny, 0), Vec2(0.5f + 0.5f * c, 0.5f + 0.5f * s));
    }
    for (int i = 0; i < segments; ++i) {
        auto k = static_cast<std::uint32_t>(i);
        // Both caps are wound the same way here; orientToNormals later flips the one that
        // disagrees with its normal.
        m.indices.insert(m.indices.end(), {centre, centre + 1 + k, centre + 2 + k});
    }
}

MeshPtr finished(MeshPtr m) {
    // Winding is settled before finish(), so the version it sets already covers the final index
    // order.
    MeshBuilder::orientToNormals(*m);
    m->finish();
    return m;
}

}  // namespace

// Expects a normal for every vertex and indices within range, as it runs ahead of the checks in
// Mesh::finish().
void MeshBuilder::orientToNormals(Mesh& m) {
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // Same negated cross product as Mesh::recalculateNormals(), so both agree on which side is
        // the front.
        Vec3 face = -glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        Vec3 ref = m.normals[a] + m.normals[b] + m.normals[c];
        // Swapping two corners reverses the winding without moving anything. A zero dot product
        // gives no verdict and leaves the triangle alone.
        if (glm::dot(face, ref) < 0.0f) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

MeshPtr MeshBuilder::box(const Vec3& size, std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    Vec3 h = size * 0.5f;
    // Each face: normal, and two in-plane axes.
    const Vec3 faces[6][3] = {
        {Vec3(1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},  {Vec3(-1, 0, 0), Vec3(0, 0, -1), Vec3(0, 1, 0)},
        {Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},  {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, -1)},
        {Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(0, 1, 0)}, {Vec3(0, 0, -1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
    };
    for (const auto& f : faces) {
        // Four new vertices per face, 24 in all, keep the normals flat and give each face the full
        // 0 to 1 texture range.
        auto base = static_cast<std::uint32_t>(m->positions.size());
        for (int v = 0; v < 2; ++v)
            for (int u = 0; u < 2; ++u) {
                // Corners are picked on a cube of ±1 and then scaled by the half size. For size
                // (2, 4, 6), the +x face at u 1, v 0 gives (1, -1, 1), which becomes (1, -2, 3).
                Vec3 p = f[0] + f[1] * (u ? 1.0f : -1.0f) + f[2] * (v ? 1.0f : -1.0f);
                addVertex(*m, p * h, f[0], Vec2(static_cast<float>(u), static_cast<float>(v)));
            }
        addGrid(*m, base, 2, 2);
    }
    return finished(m);
}

MeshPtr MeshBuilder::plane(const Vec2& size, int subdivisions, std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    // Vertices per side, one more than quads: 4 subdivisions give 5 × 5 vertices and 32 triangles.
    // Zero or negative input counts as 1, which also keeps n - 1 from being zero below.
    int n = std::max(1, subdivisions) + 1;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(n - 1);
            float v = static_cast<float>(z) / static_cast<float>(n - 1);
            addVertex(*m, Vec3((u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y), Vec3(0, 1, 0), Vec2(u, v));
        }
    addGrid(*m, 0, n, n);
    return finished(m);
}

MeshPtr MeshBuilder::sphere(float radius, int segments, int rings, std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    // Fewer than 3 segments or 2 rings would enclose no volume.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first at the same place but with u = 1 instead of 0; sharing
        // it would squeeze the whole texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            // A unit vector from the centre, so it serves both as the normal and, times the
            // radius, as the position. phi runs from the top pole to the bottom one.
            Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            addVertex(*m, n * radius, n,
                      Vec2(static_cast<float>(s) / static_cast<float>(segments),
                           1.0f - static_cast<float>(r) / static_cast<float>(rings)));
        }
    }
    // Each pole is a full row of coinciding vertices, and addGrid drops one triangle per segment
    // there: the default 24 × 16 sphere has 720 triangles instead of 768.
    addGrid(*m, 0, rings + 1, segments + 1);
    return finished(m);
}

MeshPtr MeshBuilder::capsule(float radius, float height, int segments, int rings, std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    segments = std::max(3, segments);
    // Rings are shared between the two hemispheres, rounding down: 7 rings give 3 each.
    int half = std::max(1, rings / 2);
    // Half the length of the straight part. Radius 0.5 and height 2 give mid 0.5 and total 2; a
    // height of 0.6 gives mid 0 and total 1, a plain sphere whose two equator rows coincide, so
    // the quads between them are dropped.
    float mid = std::max(0.0f, height - 2.0f * radius) * 0.5f;
    float total = 2.0f * (radius + mid);
    int rows = 0;
    // Upper hemisphere rows 0..half, then the lower one from its equator: the gap between the
    // two equator rows is the cylinder.
    for (int part = 0; part < 2; ++part) {
        for (int r = 0; r <= half; ++r) {
            // Part 0 sweeps from the pole to the equator and part 1 from the equator to the other
            // pole, so the angle of 90 degrees occurs in both, once at each end of the cylinder.
            float phi = 0.5f * kPi * (static_cast<float>(part * half + r) / static_cast<float>(half));
            float yOff = part == 0 ? mid : -mid;
            for (int s = 0; s <= segments; ++s) {
                float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
                Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
                Vec3 p = n * radius + Vec3(0, yOff, 0);
                // The v coordinate follows the real height rather than the row number, so the
                // texture is not bunched up in the closely spaced hemisphere rows.
                addVertex(*m, p, n,
                          Vec2(static_cast<float>(s) / static_cast<float>(segments), p.y / total + 0.5f));
            }
            ++rows;
        }
    }
    addGrid(*m, 0, rows, segments + 1);
    return finished(m);
}

MeshPtr MeshBuilder::cylinder(float radius, float height, int segments, std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    segments = std::max(3, segments);
    float h = height * 0.5f;
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            // Horizontal, so the side shades as round; addCap supplies separate vertices for the
            // flat ends.
            Vec3 n(std::cos(a), 0.0f, std::sin(a));
            addVertex(*m, Vec3(n.x * radius, r ? h : -h, n.z * radius), n,
                      Vec2(static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r)));
        }
    addGrid(*m, 0, 2, segments + 1);
    addCap(*m, radius, h, 1.0f, segments);
    addCap(*m, radius, -h, -1.0f, segments);
    return finished(m);
}

MeshPtr MeshBuilder::cone(float radius, float height, int segments, std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    segments = std::max(3, segments);
    float h = height * 0.5f;
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            // Perpendicular to the slanted side, which drops by height while moving out by radius.
            // Radius 0.5 and height 1 at angle 0 give (1, 0.5, 0), normalized to about (0.894, 0,
            // 0) across and 0.447 up.
            Vec3 n = glm::normalize(Vec3(std::cos(a) * height, radius, std::sin(a) * height));
            // The tip is a whole row of vertices in one place, each with the normal of its own
            // direction; a single shared tip could hold only one. addGrid keeps one triangle per
            // segment.
            float rr = r ? 0.0f : radius;
            addVertex(*m, Vec3(std::cos(a) * rr, r ? h : -h, std::sin(a) * rr), n,
                      Vec2(static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r)));
        }
    addGrid(*m, 0, 2, segments + 1);
    addCap(*m, radius, -h, -1.0f, segments);
    return finished(m);
}

MeshPtr MeshBuilder::roundedBox(const Vec3& size, float radius, int segments, std::string name) {
    auto m = std::make_shared<Mesh>(std::move(name));
    Vec3 h = size * 0.5f;
    // A radius above half the smallest side would make the inner box negative. A unit cube with
    // radius 0.8 is held to 0.5 and becomes a sphere.
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(1, segments);
    // Sample coordinates along one axis: the rounded band at each end, the flat middle between.
    auto samples = [&](float half) {
        // With half 0.5, r 0.1 and 4 segments this yields ten values: -0.5 to -0.4 in steps of
        // 0.025, then 0.4 to 0.5. The single step from -0.4 to 0.4 is the flat middle.
        std::vector<float> s;
        for (int k = 0; k <= segments; ++k)
            s.push_back(-half + r * static_cast<float>(k) / static_cast<float>(segments));
        for (int k = segments; k >= 0; --k)
            s.push_back(half - r * static_cast<float>(k) / static_cast<float>(segments));
        return s;
    };
    const Vec3 inner = h - Vec3(r);
    // Per face, the axes (0 x, 1 y, 2 z) that u, v and the normal follow, with the side in sign:
    // face 0 is +x, with u along z and v along y.
    const int axisU[6] = {2, 2, 0, 0, 0, 0};
    const int axisV[6] = {1, 1, 2, 2, 1, 1};
    const int axisN[6] = {0, 0, 1, 1, 2, 2};
    const float sign[6] = {1, -1, 1, -1, 1, -1};
    for (int f = 0; f < 6; ++f) {
        std::vector<float> su = samples(h[axisU[f]]);
        std::vector<float> sv = samples(h[axisV[f]]);
        auto base = static_cast<std::uint32_t>(m->positions.size());
        for (std::size_t j = 0; j < sv.size(); ++j)
            for (std::size_t i = 0; i < su.size(); ++i) {
                Vec3 p(0.0f);
                p[axisU[f]] = su[i];
                p[axisV[f]] = sv[j];
                p[axisN[f]] = sign[f] * h[axisN[f]];
                // The nearest point of the inner box, which is the solid shrunk by r. Pushing out
                // from it by r rounds the shape: for a unit cube with r 0.1, the corner (0.5, 0.5,
                // 0.5) has its core at 0.4 on each axis and lands at about 0.458.
                Vec3 core = glm::clamp(p, -inner, inner);
                Vec3 d = p - core;
                float len = glm::length(d);
                Vec3 n = len > 1e-6f ? d / len : Vec3(0.0f);
                // With a zero radius the sample and its core coincide, so there is no direction to
                // normalize and the face's own axis is used.
                if (len <= 1e-6f) n[axisN[f]] = sign[f];
                Vec3 pos = r > 0.0f ? core + n * r : p;
                addVertex(*m, pos, n,
                          Vec2(static_cast<float>(i) / static_cast<float>(su.size() - 1),
                               static_cast<float>(j) / static_cast<float>(sv.size() - 1)));
            }
        // Faces share no vertices, yet samples on a common edge start from the same p and so get
        // equal positions and normals, which leaves no visible crease.
        addGrid(*m, base, static_cast<int>(sv.size()), static_cast<int>(su.size()));
    }
    return finished(m);
}

void MeshBuilder::appendSubMesh(Mesh& into, const Mesh& part, const Mat4& transform) {
    // Read before any vertex is added: the part's indices count from 0 and are shifted by this
    // much.
    auto base = static_cast<std::uint32_t>(into.positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under non-uniform scale,
    // where the plain matrix would tilt them.
    glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(Vec3(transform * Vec4(part.positions[i], 1.0f)));
        Vec3 n = i < part.normals.size() ? normalMat * part.normals[i] : Vec3(0, 1, 0);
        into.normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0));
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2(0.0f));
    }
    // The first append of a single-part mesh keeps its old triangles as sub-mesh 0.
    if (into.subMeshes.empty() && !into.indices.empty())
        into.subMeshes.push_back(SubMesh{0, static_cast<std::uint32_t>(into.indices.size())});
    // The start is taken after the old triangles got their range and before the new indices go in,
    // so the ranges follow each other without overlap.
    SubMesh s{static_cast<std::uint32_t>(into.indices.size()),
              static_cast<std::uint32_t>(part.indices.size())};
    for (std::uint32_t i : part.indices)
        into.indices.push_back(base + i);
    // A mirroring transform turns the winding inside out; flip it back.
    if (glm::determinant(glm::mat3(transform)) < 0.0f)
        for (std::size_t t = s.indexStart; t + 2 < into.indices.size(); t += 3)
            std::swap(into.indices[t + 1], into.indices[t + 2]);
    // Added even for a part without indices, so sub-mesh numbers keep matching the order of the
    // appends.
    into.subMeshes.push_back(s);
}

}  // namespace eng
