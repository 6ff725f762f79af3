#pragma once
// The skins' looks on the player: one headgear and one hammer head per skin, built from the
// tuning's looks and hidden until worn, and the PlayerSkin that switches between them and
// colours the clothes.
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {
class PlayerSkin;
}

namespace content {

// `character` holds the model's "Body"; `hammerHead` is the hammer's head node, which the
// upgrades scale (the heads built under it scale with it).
game::PlayerSkin* addSkinLooks(eng::GameObject& root, eng::Transform& character, eng::Transform& hammerHead);

}  // namespace content
