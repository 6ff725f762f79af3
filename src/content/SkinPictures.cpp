/*
 * Paints the skins' pictures pixel by pixel from distance shapes and packs them into an atlas
 * page. For each pixel paintSkin starts transparent and lays the hammer, the character and then
 * the headgear over it; each painter takes the colour so far and returns the new one, so the call
 * order decides what hides what. Positions are fractions of the picture's side with y growing
 * upwards. rgbOf and finishOf also serve the 3D looks, which keeps picture and model in matching
 * colours.
 */
#include "content/SkinPictures.h"

#include <string>

#include "content/Paint.h"
#include "platform/ui/SpriteAtlas.h"

namespace content {
using eng::Sprite;
using eng::SpritePtr;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;
using paint::coverage;
using paint::over;
using paint::sdCircle;
using paint::sdEllipse;
using paint::sdRoundBox;
using paint::sdSegment;
using paint::sdTriangle;

namespace {
constexpr int kSize = 160;
// The side as a float, the unit for radii and thicknesses: kN * 0.04f is 6.4 pixels.
constexpr float kN = static_cast<float>(kSize);
const Vec3 kSkinTone(0.98f, 0.8f, 0.67f);
const Vec3 kInk(0.12f, 0.1f, 0.14f);

// Turns fractions of the side into pixels: at(0.5f, 0.25f) is (80, 40). It serves for offsets and
// box sizes as well as for points.
Vec2 at(float x, float y) {
    return Vec2(x, y) * kN;
}
Vec3 darker(Vec3 c, float k = 0.7f) {
    return c * k;
}
// Moves each channel the fraction k of the way to white: 0.2 with k 0.35 becomes 0.48.
Vec3 lighter(Vec3 c, float k = 0.35f) {
    return c + (Vec3(1.0f) - c) * k;
}

// The hammer behind the right shoulder: its handle and its head.
Vec4 paintHammer(Vec4 col, Vec2 p, const SkinLook& look) {
    const HammerFinish f = finishOf(look.hammerMaterial);
    // Two strokes run along the same line, the darker one thicker, so its edge stays visible
    // around the wood.
    col = over(col, darker(Vec3(0.59f, 0.38f, 0.22f)),
               coverage(sdSegment(p, at(0.66f, 0.1f), at(0.84f, 0.66f), kN * 0.04f)));
    col = over(col, Vec3(0.59f, 0.38f, 0.22f),
               coverage(sdSegment(p, at(0.66f, 0.1f), at(0.84f, 0.66f), kN * 0.028f)));
    const Vec2 c = at(0.83f, 0.74f);
    // 1e9 stands for "far outside": the first std::min with a real shape replaces it.
    float head = 1e9f, trim = 1e9f;
    switch (look.hammerHead) {
        case HammerHead::Block:
            head = sdRoundBox(p, c, at(0.15f, 0.09f), kN * 0.025f);
            // std::min of two distances joins the shapes, here the two bands; std::max, used
            // further down, keeps only the part where both overlap.
            trim = std::min(sdRoundBox(p, c - at(0.1f, 0.0f), at(0.018f, 0.1f), 0.0f),
                            sdRoundBox(p, c + at(0.1f, 0.0f), at(0.018f, 0.1f), 0.0f));
            break;
        case HammerHead::Mallet:
            head = sdRoundBox(p, c, at(0.15f, 0.1f), kN * 0.08f);
            trim = std::min(sdRoundBox(p, c - at(0.12f, 0.0f), at(0.02f, 0.085f), kN * 0.01f),
                            sdRoundBox(p, c + at(0.12f, 0.0f), at(0.02f, 0.085f), kN * 0.01f));
            break;
        case HammerHead::Spiked:
            head = sdCircle(p, c, kN * 0.1f);
            for (int k = 0; k < 8; ++k) {
                // Eight spikes, 45 degrees apart. d points outwards and n across it, so each base
                // lies at radius 0.08, inside the ball's 0.1, and each tip at 0.17.
                const float a = static_cast<float>(k) * 0.785398f;
                const Vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
                trim = std::min(trim,
                                sdTriangle(p, c + d * (kN * 0.08f) + n * (kN * 0.035f),
                                           c + d * (kN * 0.08f) - n * (kN * 0.035f), c + d * (kN * 0.17f)));
            }
            break;
        case HammerHead::Maul:
            head = std::min(sdRoundBox(p, c - at(0.1f, 0.0f), at(0.06f, 0.12f), kN * 0.02f),
                            sdRoundBox(p, c + at(0.1f, 0.0f), at(0.06f, 0.12f), kN * 0.02f));
            trim = sdRoundBox(p, c, at(0.06f, 0.05f), 0.0f);
            break;
        case HammerHead::Gem:
            // Two triangles on one base make a diamond 0.3 wide and 0.28 high; the trim is a
            // smaller triangle in its upper half.
            head = std::min(sdTriangle(p, c - at(0.15f, 0.0f), c + at(0.15f, 0.0f), c + at(0.0f, 0.14f)),
                            sdTriangle(p, c - at(0.15f, 0.0f), c + at(0.15f, 0.0f), c - at(0.0f, 0.14f)));
            trim = sdTriangle(p, c - at(0.07f, 0.0f), c + at(0.07f, 0.0f), c + at(0.0f, 0.07f));
            break;
    }
    // Subtracting from the distance grows the shape, here by 160 * 0.012 = 1.92 pixels. The ink
    // must go on first, so that head and trim cover its middle and leave an outline.
    col = over(col, kInk, coverage(std::min(head, trim) - kN * 0.012f));
    col = over(col, f.colour, coverage(head));
    // A gleam along the top, stronger on glossy materials.
    col = over(col, lighter(f.colour, 0.6f),
               f.smoothness * coverage(std::max(head + kN * 0.03f, c.y + kN * 0.03f - p.y)));
    // The trim comes after the gleam, so the gleam does not brighten it.
    col = over(col, f.trim, coverage(trim));
    return col;
}

// The headgear over the head at (0.44, 0.46).
Vec4 paintHeadgear(Vec4 col, Vec2 p, const SkinLook& look) {
    const Vec3 hat = rgbOf(look.headgearColor);
    // Has to equal the head's centre in paintCharacter, or the headgear no longer sits on the
    // head.
    const Vec2 h = at(0.44f, 0.46f);
    // Lays the ink outline and then the shape. It changes col by reference, so calls stack and a
    // later one covers an earlier one.
    auto layer = [&](float d, Vec3 c) {
        col = over(col, kInk, coverage(d - kN * 0.012f));
        col = over(col, c, coverage(d));
    };
    // A dome over the top of the head: the part of a circle above `cut`.
    auto dome = [&](float r, float cut) { return std::max(sdCircle(p, h, r), h.y + cut - p.y); };
    switch (look.headgear) {
        case Headgear::None:
            break;
        case Headgear::Cap:
            // The cut keeps the dome to the part more than 0.07 above the head's centre, clear of
            // the eyes, which lie at the centre's height.
            layer(std::min(dome(kN * 0.205f, kN * 0.07f),
                           sdRoundBox(p, h + at(0.09f, 0.075f), at(0.16f, 0.025f), kN * 0.02f)),
                  hat);
            break;
        case Headgear::Horns:
            for (float side : {-1.0f, 1.0f})
                layer(sdTriangle(p, h + at(side * 0.14f, 0.0f), h + at(side * 0.18f, 0.15f),
                                 h + at(side * 0.35f, 0.32f)),
                      Vec3(0.95f, 0.92f, 0.8f));
            // The horns are painted before the helmet, so its dome covers their roots.
            [[fallthrough]];
        case Headgear::Helmet:
            layer(std::min(dome(kN * 0.22f, kN * 0.02f),
                           sdRoundBox(p, h + at(0.0f, 0.03f), at(0.225f, 0.03f), kN * 0.01f)),
                  hat);
            layer(sdRoundBox(p, h + at(0.0f, -0.03f), at(0.022f, 0.07f), kN * 0.01f), darker(hat, 0.85f));
            col = over(col, lighter(hat, 0.6f),
                       coverage(sdEllipse(p, h + at(-0.08f, 0.14f), at(0.05f, 0.025f))));
            break;
        case Headgear::Crown: {
            // Band and points are joined into one distance before layer is called, so the ink runs
            // around the whole crown and not between its parts.
            float crown = sdRoundBox(p, h + at(0.0f, 0.2f), at(0.17f, 0.045f), kN * 0.01f);
            for (float x : {-0.14f, 0.0f, 0.14f})
                crown = std::min(crown, sdTriangle(p, h + at(x - 0.06f, 0.22f), h + at(x + 0.06f, 0.22f),
                                                   h + at(x, 0.36f)));
            layer(crown, hat);
            col = over(col, Vec3(0.85f, 0.1f, 0.2f), coverage(sdCircle(p, h + at(0.0f, 0.2f), kN * 0.028f)));
            break;
        }
        case Headgear::Wizard:
            layer(std::min(sdEllipse(p, h + at(0.0f, 0.15f), at(0.28f, 0.05f)),
                           sdTriangle(p, h + at(-0.17f, 0.16f), h + at(0.17f, 0.16f), h + at(0.1f, 0.5f))),
                  hat);
            col = over(col, Vec3(1.0f, 0.85f, 0.3f), coverage(sdCircle(p, h + at(0.02f, 0.28f), kN * 0.03f)));
            break;
    }
    return col;
}

// The character: shoulders in the shirt, the trousers' bib, the head with its hair and face.
Vec4 paintCharacter(Vec4 col, Vec2 p, const SkinLook& look) {
    // The picture ends at the shoulders, so the boots' colour is not used.
    const Vec3 shirt = rgbOf(look.shirt), trousers = rgbOf(look.trousers), hair = rgbOf(look.hair);
    const float body = sdRoundBox(p, at(0.44f, 0.1f), at(0.3f, 0.17f), kN * 0.1f);
    col = over(col, kInk, coverage(body - kN * 0.012f));
    col = over(col, shirt, coverage(body));
    // The std::max with body clips the bib to the outline of the shoulders.
    col = over(col, trousers,
               coverage(std::max(body, sdRoundBox(p, at(0.44f, 0.06f), at(0.17f, 0.12f), kN * 0.03f))));
    const Vec2 h = at(0.44f, 0.46f);
    const float head = sdCircle(p, h, kN * 0.19f);
    col = over(col, kInk, coverage(head - kN * 0.012f));
    col = over(col, kSkinTone, coverage(head));
    // The hair is the cap of a circle slightly larger than the head, 0.2 against 0.19: h.y + kN *
    // 0.07f - p.y is negative only above that height.
    col = over(col, hair, coverage(std::max(sdCircle(p, h, kN * 0.2f), h.y + kN * 0.07f - p.y)));
    for (float side : {-1.0f, 1.0f})
        col = over(col, kInk, coverage(sdCircle(p, h + at(side * 0.065f, 0.0f), kN * 0.022f)));
    col = over(col, darker(kSkinTone, 0.9f), coverage(sdCircle(p, h + at(0.0f, -0.045f), kN * 0.03f)));
    return col;
}

// The index makes the sprite's name, such as "skin3". Pixels that no shape covers stay
// transparent.
SpritePtr paintSkin(const SkinLook& look, int index) {
    return Sprite::generate("skin" + std::to_string(index), kSize, kSize, [&look](float x, float y) {
        const Vec2 p(x, y);
        Vec4 col(0.0f);
        col = paintHammer(col, p, look);
        col = paintCharacter(col, p, look);
        return paintHeadgear(col, p, look);
    });
}

std::vector<SpritePtr> paintAll(const std::vector<SkinLook>& looks, const char* page) {
    std::vector<SpritePtr> pictures;
    for (std::size_t i = 0; i < looks.size(); ++i)
        pictures.push_back(paintSkin(looks[i], static_cast<int>(i)));
    // Runs once all pictures are in the vector, so that they share one page; their order stays
    // that of the looks.
    eng::SpriteAtlas::pack(pictures, 1024, 2, page);
    return pictures;
}

}  // namespace

// 0xE8463C splits into 232, 70 and 60, giving about 0.91, 0.27 and 0.24. Bits above the lowest 24
// are ignored.
Vec3 rgbOf(std::uint32_t colour) {
    return Vec3(static_cast<float>((colour >> 16) & 0xFF), static_cast<float>((colour >> 8) & 0xFF),
                static_cast<float>(colour & 0xFF)) /
           255.0f;
}

HammerFinish finishOf(HammerMaterial m) {
    switch (m) {
        case HammerMaterial::Steel:
            return {Vec3(0.59f, 0.63f, 0.69f), 0.7f, Vec3(0.59f, 0.38f, 0.22f)};
        case HammerMaterial::Wood:
            return {Vec3(0.66f, 0.45f, 0.26f), 0.15f, Vec3(0.36f, 0.24f, 0.14f)};
        case HammerMaterial::Stone:
            return {Vec3(0.5f, 0.5f, 0.48f), 0.05f, Vec3(0.45f, 0.3f, 0.18f)};
        case HammerMaterial::Gold:
            return {Vec3(0.96f, 0.76f, 0.22f), 0.85f, Vec3(0.8f, 0.12f, 0.2f)};
        case HammerMaterial::Crystal:
            return {Vec3(0.45f, 0.88f, 1.0f), 0.95f, Vec3(0.85f, 0.97f, 1.0f)};
    }
    // Reached only by a value outside the enumeration, which gets Steel's finish.
    return {Vec3(0.59f, 0.63f, 0.69f), 0.7f, Vec3(0.59f, 0.38f, 0.22f)};
}

std::vector<SpritePtr> skinPictures(const std::vector<SkinLook>& looks) {
    // Painting takes a moment and scenes are built again and again (a reset, "Play again",
    // tests): the built-in looks are painted once, looks of another tuning each time.
    static const std::vector<SkinLook> builtIn = defaultSkins();
    // Needs builtIn, so it must stay below it. Both are set on the first call, whichever looks
    // that call asks for.
    static const std::vector<SpritePtr> builtInPictures = paintAll(builtIn, "skin-pictures");
    // The comparison covers every field, so a tuning that changes just a price is painted anew
    // too, under the other page name.
    return looks == builtIn ? builtInPictures : paintAll(looks, "skin-pictures-tuned");
}

}  // namespace content
