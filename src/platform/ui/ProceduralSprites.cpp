/*
 * Paints sprites from signed-distance shapes evaluated at each pixel. A shape's distance goes
 * through coverage to become a soft-edged alpha, and the coloured icons stack such layers with
 * over, back to front. Sprite::generate passes each painter on into the texture's callback, so
 * painters capture their values by copy. Icon shapes are given as fractions of the size, so they
 * scale with it.
 */
#include "platform/ui/ProceduralSprites.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/ui/SpriteAtlas.h"

namespace eng {
namespace {

// Signed distances in pixels (negative inside).
float sdCircle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}

// Shrinks the box by r, measures the distance to that, then takes r off again to round the
// corners. With half (10, 5) and r 2, a point 13 right of the centre gives q (5, -3) and distance
// 3; the centre itself gives -5, the depth to the nearest side.
float sdRoundBox(Vec2 p, Vec2 c, Vec2 half, float r) {
    Vec2 q = glm::abs(p - c) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Convex polygon, points counter-clockwise: the largest edge-plane distance.
float sdConvex(Vec2 p, const std::vector<Vec2>& pts) {
    float d = -1e9f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // Neighbouring points must differ, since normalising a zero-length edge gives NaN.
        Vec2 e = glm::normalize(b - a);
        Vec2 n(e.y, -e.x);  // outward for counter-clockwise points
        // An inside point lies behind every edge, so even the largest value is negative; one edge
        // in front is enough to put it outside.
        d = std::max(d, glm::dot(p - a, n));
    }
    return d;
}

// One-pixel ramp centred on the edge: -0.5 or less is fully covered, 0 gives half, 0.5 or more
// gives nothing.
float coverage(float d) {
    return math::clamp01(0.5f - d);
}

// Paints `top` (with coverage) over `under`.
Vec4 over(const Vec4& under, const Vec3& rgb, float cov) {
    // Colours are stored without alpha multiplied in, so they are weighted here and divided by the
    // result. Coverage 0.5 over alpha 0.5 gives alpha 0.75, with two thirds of the colour from the
    // top layer.
    float a = cov + under.w * (1.0f - cov);
    // Avoids dividing by zero where both layers are transparent.
    if (a <= 1e-6f) return Vec4(0.0f);
    Vec3 c = (rgb * cov + Vec3(under) * under.w * (1.0f - cov)) / a;
    return Vec4(c, a);
}

Vec2 rotate(Vec2 p, Vec2 c, float deg) {
    float a = deg * math::kDeg2Rad, s = std::sin(a), co = std::cos(a);
    Vec2 d = p - c;
    return c + Vec2(co * d.x - s * d.y, s * d.x + co * d.y);
}

}  // namespace

SpritePtr ProceduralSprites::white(int size) {
    return Sprite::generate("white", size, size, [](float, float) { return Vec4(1.0f); });
}

SpritePtr ProceduralSprites::circle(int size) {
    float r = static_cast<float>(size) * 0.5f;
    return Sprite::generate("circle", size, size, [r](float x, float y) {
        // The radius stops one pixel short so the soft edge fits in the texture: at size 64 it is
        // 31 and fades out at 31.5.
        return Vec4(1, 1, 1, coverage(sdCircle(Vec2(x, y), Vec2(r), r - 1.0f)));
    });
}

SpritePtr ProceduralSprites::ring(int size, float thickness) {
    float r = static_cast<float>(size) * 0.5f;
    float t = std::max(1.0f, r * thickness);
    return Sprite::generate("ring", size, size, [r, t](float x, float y) {
        // Taking the absolute distance to a middle circle turns the disc into a band. Size 64 and
        // thickness 0.18 give a band from radius 25.24 to 31.
        float d = std::abs(sdCircle(Vec2(x, y), Vec2(r), r - 1.0f - t * 0.5f)) - t * 0.5f;
        return Vec4(1, 1, 1, coverage(d));
    });
}

SpritePtr ProceduralSprites::roundedRect(int width, int height, int radius) {
    Vec2 half(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
    // Corners cannot exceed half the shorter side: radius 40 on a 64 x 64 sprite becomes 32.
    float r = static_cast<float>(std::clamp(radius, 0, std::min(width, height) / 2));
    auto s = Sprite::generate("roundedRect", width, height, [half, r](float x, float y) {
        return Vec4(1, 1, 1, coverage(sdRoundBox(Vec2(x, y), half, half - Vec2(0.5f), r)));
    });
    s->setBorder(Vec4(r));
    return s;
}

SpritePtr ProceduralSprites::arrow(int size) {
    float n = static_cast<float>(size);
    // The points must stay counter-clockwise, or sdConvex would take the inside for the outside.
    std::vector<Vec2> head = {{n * 0.45f, n * 0.12f}, {n * 0.95f, n * 0.5f}, {n * 0.45f, n * 0.88f}};
    return Sprite::generate("arrow", size, size, [n, head](float x, float y) {
        Vec2 p(x, y);
        float shaft = sdRoundBox(p, Vec2(n * 0.3f, n * 0.5f), Vec2(n * 0.25f, n * 0.13f), n * 0.04f);
        // The smaller distance joins two shapes into one.
        float d = std::min(shaft, sdConvex(p, head));
        return Vec4(1, 1, 1, coverage(d));
    });
}

SpritePtr ProceduralSprites::coin(int size) {
    float r = static_cast<float>(size) * 0.5f;
    return Sprite::generate("coin", size, size, [r](float x, float y) {
        Vec2 p(x, y), c(r);
        Vec4 col(0.0f);
        col = over(col, Vec3(0.78f, 0.50f, 0.08f), coverage(sdCircle(p, c, r - 1.0f)));   // rim
        col = over(col, Vec3(1.00f, 0.80f, 0.22f), coverage(sdCircle(p, c, r * 0.82f)));  // face
        // The second term is half the ring's width, floored at 0.8 so the line survives on coins
        // smaller than 32 pixels.
        col = over(col, Vec3(0.90f, 0.62f, 0.12f),
                   coverage(std::abs(sdCircle(p, c, r * 0.62f)) - std::max(0.8f, r * 0.05f)));  // inner ring
        col = over(col, Vec3(1.0f, 0.95f, 0.70f),
                   0.6f * coverage(sdCircle(p, c + Vec2(-r * 0.3f, r * 0.3f), r * 0.16f)));  // shine
        return col;
    });
}

SpritePtr ProceduralSprites::hammer(int size) {
    float n = static_cast<float>(size);
    Vec2 c(n * 0.5f);
    return Sprite::generate("hammer", size, size, [n, c](float x, float y) {
        // Turning the sample point by 35 degrees turns the drawn shape by the same angle the other
        // way.
        Vec2 p = rotate(Vec2(x, y), c, 35.0f);  // tilted like it is mid-swing
        Vec4 col(0.0f);
        float handle = sdRoundBox(p, Vec2(n * 0.5f, n * 0.38f), Vec2(n * 0.07f, n * 0.34f), n * 0.05f);
        col = over(col, Vec3(0.55f, 0.34f, 0.16f), coverage(handle));
        // Painted after the handle, so it hides the handle's top end.
        float head = sdRoundBox(p, Vec2(n * 0.5f, n * 0.74f), Vec2(n * 0.3f, n * 0.15f), n * 0.05f);
        col = over(col, Vec3(0.45f, 0.47f, 0.52f), coverage(head));
        float face = sdRoundBox(p, Vec2(n * 0.5f, n * 0.79f), Vec2(n * 0.26f, n * 0.05f), n * 0.03f);
        col = over(col, Vec3(0.68f, 0.70f, 0.75f), coverage(face));
        return col;
    });
}

SpritePtr ProceduralSprites::bottle(int size) {
    float n = static_cast<float>(size);
    return Sprite::generate("bottle", size, size, [n](float x, float y) {
        Vec2 p(x, y);
        Vec4 col(0.0f);
        float body = sdRoundBox(p, Vec2(n * 0.5f, n * 0.36f), Vec2(n * 0.24f, n * 0.3f), n * 0.1f);
        float neck = sdRoundBox(p, Vec2(n * 0.5f, n * 0.72f), Vec2(n * 0.09f, n * 0.12f), n * 0.03f);
        // Joined before painting: as separate layers, body and neck would reach alpha 0.99 where
        // they overlap instead of 0.9.
        float glass = std::min(body, neck);
        col = over(col, Vec3(0.75f, 0.92f, 0.98f), 0.9f * coverage(glass));
        // The larger distance keeps only what both shapes share, which cuts the juice off flat at
        // 0.48 of the height.
        float juice = std::max(sdRoundBox(p, Vec2(n * 0.5f, n * 0.33f), Vec2(n * 0.2f, n * 0.24f), n * 0.08f),
                               y - n * 0.48f);
        col = over(col, Vec3(1.0f, 0.55f, 0.15f), coverage(juice));
        float cap = sdRoundBox(p, Vec2(n * 0.5f, n * 0.88f), Vec2(n * 0.11f, n * 0.06f), n * 0.02f);
        col = over(col, Vec3(0.75f, 0.15f, 0.15f), coverage(cap));
        float shine = sdRoundBox(p, Vec2(n * 0.36f, n * 0.4f), Vec2(n * 0.03f, n * 0.16f), n * 0.03f);
        col = over(col, Vec3(1.0f), 0.5f * coverage(shine));
        return col;
    });
}

const std::vector<SpritePtr>& ProceduralSprites::builtins() {
    // Built and packed on the first call; later calls return the same list.
    static const std::vector<SpritePtr> all = [] {
        std::vector<SpritePtr> list = {white(),    circle(128), ring(128),   roundedRect(64, 64, 24),
                                       arrow(128), coin(128),   hammer(128), bottle(128)};
        SpriteAtlas::pack(list, 2048, 2, "builtin-sprites");
        return list;
    }();
    return all;
}

// Hands out the shared object itself, so changing its border, for example, affects every user of
// that sprite.
SpritePtr ProceduralSprites::builtin(std::string_view name) {
    for (const auto& s : builtins())
        if (s->name() == name) return s;
    Log::warn("no built-in sprite named '{}'", name);
    return nullptr;
}

}  // namespace eng
