#pragma once
// The skins' pictures on the store's skins page: the character's head and shoulders in the
// skin's colours and headgear, with its hammer head behind, painted in code from the skin's
// look, and packed into one atlas page.
#include <vector>

#include "content/SkinTuning.h"
#include "platform/ui/Sprite.h"

namespace content {

// One picture per look, in order (the built-in looks' are painted once and handed out again).
std::vector<eng::SpritePtr> skinPictures(const std::vector<SkinLook>& looks);

// A 0xRRGGBB colour as red, green and blue in 0..1.
eng::Vec3 rgbOf(std::uint32_t colour);

// What a hammer material looks like: its colour and its gloss (0..1).
struct HammerFinish {
    eng::Vec3 colour;
    float smoothness;
    eng::Vec3 trim;  // the bands or rings on the head
};
HammerFinish finishOf(HammerMaterial m);

}  // namespace content
