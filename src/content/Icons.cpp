/*
 * Paints 128 by 128 pictures from signed distances and hands them out as one shared set. A painter
 * gives Sprite::generate a function of the pixel position: it starts from clear, measures the
 * distance to a shape (negative inside), turns that into alpha with coverage and lays a colour on
 * with over, so later shapes hide earlier ones. The spinner skips over and writes its alpha
 * directly. get() runs the painters on its first call, packs the results together and returns the
 * same set from then on.
 */
#include "content/Icons.h"

#include <algorithm>
#include <cmath>

#include "content/Paint.h"
#include "platform/ui/SpriteAtlas.h"

namespace content::icons {
using eng::Sprite;
using eng::SpritePtr;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;
using paint::coverage;
using paint::over;
using paint::sdCircle;
using paint::sdRoundBox;
using paint::sdTriangle;

namespace {
constexpr int kSize = 128;
// Shapes are placed and sized in fractions of kN, so a new kSize scales outlines and gaps along
// with the picture.
constexpr float kN = static_cast<float>(kSize);

// A hammer head with arrows out to both sides: a bigger hammer.
SpritePtr hammerSize() {
    return Sprite::generate("upgradeSize", kSize, kSize, [](float x, float y) {
        Vec2 p(x, y);
        Vec4 col(0.0f);
        // The handle goes on first so the head covers its top end: the handle reaches y 0.3 + 0.26
        // = 0.56, the head starts at 0.66 - 0.15 = 0.51.
        col = over(
            col, Vec3(0.55f, 0.34f, 0.16f),
            coverage(sdRoundBox(p, Vec2(kN * 0.5f, kN * 0.3f), Vec2(kN * 0.07f, kN * 0.26f), kN * 0.04f)));
        col = over(
            col, Vec3(0.42f, 0.44f, 0.5f),
            coverage(sdRoundBox(p, Vec2(kN * 0.5f, kN * 0.66f), Vec2(kN * 0.26f, kN * 0.15f), kN * 0.05f)));
        col = over(
            col, Vec3(0.7f, 0.72f, 0.78f),
            coverage(sdRoundBox(p, Vec2(kN * 0.5f, kN * 0.72f), Vec2(kN * 0.22f, kN * 0.04f), kN * 0.02f)));
        for (float side : {-1.0f, 1.0f}) {
            // On the right the base is at 0.83 and the tip at 0.97; on the left they mirror to
            // 0.17 and 0.03.
            const float tip = kN * 0.5f + side * kN * 0.47f, base = kN * 0.5f + side * kN * 0.33f;
            Vec2 a(base, kN * 0.56f), b(tip, kN * 0.66f), c(base, kN * 0.76f);
            col = over(col, Vec3(0.25f, 0.75f, 0.3f), coverage(sdTriangle(p, a, b, c)));
        }
        return col;
    });
}

// A lightning bolt: a harder hit.
SpritePtr hammerPower() {
    return Sprite::generate("upgradePower", kSize, kSize, [](float x, float y) {
        Vec2 p(x, y);
        // Two overlapping wedges: the upper one points down-left, the lower one up-right.
        const float bolt = std::min(sdTriangle(p, Vec2(kN * 0.64f, kN * 0.96f), Vec2(kN * 0.22f, kN * 0.42f),
                                               Vec2(kN * 0.58f, kN * 0.42f)),
                                    sdTriangle(p, Vec2(kN * 0.36f, kN * 0.04f), Vec2(kN * 0.78f, kN * 0.58f),
                                               Vec2(kN * 0.42f, kN * 0.58f)));
        Vec4 col(0.0f);
        // Subtracting from a distance grows the shape: the dark bolt is about 5 pixels larger all
        // round, and the yellow one on top leaves that much as an outline.
        col = over(col, Vec3(0.55f, 0.3f, 0.05f), coverage(bolt - kN * 0.04f));
        col = over(col, Vec3(1.0f, 0.84f, 0.2f), coverage(bolt));
        return col;
    });
}

// Three crates stacked: more to carry.
SpritePtr capacity() {
    return Sprite::generate("upgradeCapacity", kSize, kSize, [](float x, float y) {
        Vec2 p(x, y);
        Vec4 col(0.0f);
        for (int i = 0; i < 3; ++i) {
            // The centres rise by 0.29, to y 0.2, 0.49 and 0.78, and the middle crate is shifted
            // right so the stack looks uneven.
            const Vec2 c(kN * (0.5f + (i == 1 ? 0.04f : -0.02f)),
                         kN * (0.2f + 0.29f * static_cast<float>(i)));
            const float box = sdRoundBox(p, c, Vec2(kN * 0.34f, kN * 0.12f), kN * 0.04f);
            col = over(col, Vec3(0.42f, 0.24f, 0.1f), coverage(box));
            // Adding to a distance shrinks the shape, which leaves a dark rim about 3 pixels wide.
            col = over(col, Vec3(0.85f, 0.55f, 0.25f), coverage(box + kN * 0.025f));
            col = over(col, Vec3(0.62f, 0.38f, 0.16f),
                       coverage(sdRoundBox(p, c, Vec2(kN * 0.28f, kN * 0.015f), 0.0f)));
        }
        return col;
    });
}

// A padlock: shackle above a gold body with a keyhole.
SpritePtr lock() {
    return Sprite::generate("lock", kSize, kSize, [](float x, float y) {
        Vec2 p(x, y);
        Vec4 col(0.0f);
        const Vec2 c(kN * 0.5f, kN * 0.58f);
        // The absolute value turns the circle's edge into a band: radius 0.24 give or take 0.06,
        // so 0.18 to 0.30.
        const float shackle =
            std::abs(sdCircle(p, c, kN * 0.24f)) - kN * 0.06f;  // its lower half hides in the body
        col = over(col, Vec3(0.72f, 0.74f, 0.8f), coverage(shackle));
        const float body =
            sdRoundBox(p, Vec2(kN * 0.5f, kN * 0.32f), Vec2(kN * 0.36f, kN * 0.27f), kN * 0.07f);
        col = over(col, Vec3(0.6f, 0.4f, 0.08f), coverage(body));
        col = over(col, Vec3(1.0f, 0.8f, 0.25f), coverage(body + kN * 0.035f));
        const float hole =
            std::min(sdCircle(p, Vec2(kN * 0.5f, kN * 0.37f), kN * 0.06f),
                     sdRoundBox(p, Vec2(kN * 0.5f, kN * 0.26f), Vec2(kN * 0.025f, kN * 0.08f), 0.0f));
        col = over(col, Vec3(0.3f, 0.18f, 0.05f), coverage(hole));
        return col;
    });
}

// One frame of the purchase flash: a ring of light that widens and fades, with rays.
SpritePtr flashFrame(int frame, int frames) {
    // Runs from 0 on the first frame to 1 on the last; `frames` must be at least 2, as 1 would
    // divide zero by zero.
    const float k = static_cast<float>(frame) / static_cast<float>(frames - 1);
    return Sprite::generate("flash" + std::to_string(frame), kSize, kSize, [k](float x, float y) {
        const Vec2 c(kN * 0.5f), p(x, y);
        // The ring's outer edge goes from 0.16 + 0.07 = 0.23 to 0.46 + 0.025 = 0.485, just short
        // of the picture's border at 0.5.
        const float r = kN * (0.16f + 0.3f * k), width = kN * (0.07f - 0.045f * k);
        const float fade = 1.0f - 0.75f * k;
        Vec4 col(0.0f);
        col = over(col, Vec3(1.0f, 0.95f, 0.6f), fade * coverage(std::abs(sdCircle(p, c, r)) - width));
        const Vec2 d = p - c;
        const float angle = std::atan2(d.y, d.x), len = glm::length(d);
        // The sine is zero every 45 degrees; multiplying by the length keeps a ray equally wide
        // along its run. Near a ray this is about four times the true distance, so the 0.02 below
        // gives a half width of about 0.64 pixels.
        const float spoke = std::abs(std::sin(angle * 4.0f)) * len;  // eight rays
        const float reach = kN * (0.22f + 0.26f * k);
        // The inner limit is needed because `spoke` falls to zero at the centre, where the rays
        // would merge into a blob.
        if (len > r * 0.6f && len < reach)
            col = over(col, Vec3(1.0f, 1.0f, 0.85f), 0.8f * fade * coverage(spoke - kN * 0.02f));
        // The core shrinks and fades together, and is gone on the last frame.
        col = over(col, Vec3(1.0f), (1.0f - k) * 0.7f * coverage(sdCircle(p, c, kN * 0.12f * (1.0f - k))));
        return col;
    });
}
SpritePtr spinner() {
    return Sprite::generate("spinner", kSize, kSize, [](float x, float y) {
        const Vec2 d = Vec2(x, y) - Vec2(kN * 0.5f);
        const float turn = (std::atan2(d.y, d.x) + 3.14159265f) / (2.0f * 3.14159265f);  // 0..1 round
        const float ring = std::abs(glm::length(d) - kN * 0.38f) - kN * 0.08f;
        // The alpha stays zero until `turn` passes 0.3 / 1.3, about 0.23, then climbs to 1;
        // halfway round it is 0.35. The jump back to zero on the left side is the arc's leading
        // edge.
        return Vec4(1.0f, 1.0f, 1.0f, coverage(ring) * std::clamp(turn * 1.3f - 0.3f, 0.0f, 1.0f));
    });
}

// A hand with its index finger out, pressing: the "drag to move" hint.
SpritePtr hand() {
    return Sprite::generate("hand", kSize, kSize, [](float x, float y) {
        Vec2 p(x, y);
        const float finger =
            sdRoundBox(p, Vec2(kN * 0.44f, kN * 0.7f), Vec2(kN * 0.075f, kN * 0.22f), kN * 0.075f);
        const float palm = sdRoundBox(p, Vec2(kN * 0.54f, kN * 0.34f), Vec2(kN * 0.2f, kN * 0.2f), kN * 0.1f);
        const float thumb =
            sdRoundBox(p, Vec2(kN * 0.3f, kN * 0.38f), Vec2(kN * 0.06f, kN * 0.13f), kN * 0.06f);
        // The parts are joined before painting, so the outline runs round the whole hand and not
        // across the joints.
        const float d = std::min({finger, palm, thumb});
        Vec4 col(0.0f);
        col = over(col, Vec3(0.24f, 0.16f, 0.1f), coverage(d - kN * 0.035f));
        col = over(col, Vec3(1.0f, 0.93f, 0.86f), coverage(d));
        return col;
    });
}
}  // namespace

const Set& get() {
    // A local static is built once, on the first call, so the returned reference stays good for
    // later callers.
    static const Set set = [] {
        Set s;
        s.hammerSize = hammerSize();
        s.hammerPower = hammerPower();
        s.capacity = capacity();
        s.lock = lock();
        s.spinner = spinner();
        s.hand = hand();
        constexpr int kFrames = 6;
        for (int i = 0; i < kFrames; ++i)
            s.flash.push_back(flashFrame(i, kFrames));
        // These are the same sprite pointers that `s` holds, so packing acts on the sprites
        // callers receive. A new picture has to be added here too, or it stays out of the atlas.
        std::vector<SpritePtr> all = {s.hammerSize, s.hammerPower, s.capacity, s.lock, s.spinner, s.hand};
        all.insert(all.end(), s.flash.begin(), s.flash.end());
        eng::SpriteAtlas::pack(all, 2048, 2, "store-icons");
        return s;
    }();
    return set;
}

}  // namespace content::icons
