#pragma once
// The game's look: shared procedural meshes and materials (made once, shared by pointer) and
// the level palette. No art files: everything is built here at start-up.
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace content::look {

// Level colours, level 1 first. No green: green is the damage colour.
const std::vector<eng::Vec4>& palette();

struct Materials {
    eng::MaterialPtr grass, path, dirt, fence, fencePost, wood, steel, skin, overalls, shirt, hair, eyeWhite,
        eyeDark, goblinSkin, goblinCloth, cone, stone, gate, sign, shadowless;
};
const Materials& materials();

struct Meshes {
    eng::MeshPtr cube, sphere, capsule, cylinder, cone, plane, roundedBox, goblin, goblinBody;
    // The goblin's eyes and club: a unit sphere and capsule, with levels of detail.
    eng::MeshPtr goblinEye, goblinClub;
};
const Meshes& meshes();

// A child object with a renderer of the mesh and material at a local pose.
eng::MeshRenderer* part(eng::Transform& parent, const char* name, const eng::MeshPtr& mesh,
                        const eng::MaterialPtr& material, const eng::Vec3& localPos,
                        const eng::Vec3& localScale = eng::Vec3(1.0f),
                        const eng::Vec3& localEuler = eng::Vec3(0.0f));

}  // namespace content::look
