/*
 * Assembles the anvil from primitive meshes, gives it a solid collider and a floating label, and
 * lays a larger trigger with a matching floor pad around it. The anvil and the trigger are
 * separate children of the area, so one can be turned or tagged without the other.
 */
#include "content/Forge.h"

#include "content/Look.h"
#include "content/PadView.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/WorldText.h"

namespace content {
using eng::GameObject;
using eng::Vec3;
using eng::Vec4;
using look::part;

void buildForge(eng::Transform& area) {
    const auto& m = look::meshes();
    const auto& mat = look::materials();
    GameObject* forge = GameObject::create("Forge", &area);
    eng::Transform& f = forge->transform();
    f.setLocalPosition(Vec3(-7.0f, 0.0f, -12.0f));
    f.setLocalEulerAngles(Vec3(0.0f, 25.0f, 0.0f));  // turned a little toward the path
    part(f, "Stump", m.cylinder, mat.wood, Vec3(0, 0.3f, 0), Vec3(1.2f, 0.6f, 1.2f))
        ->setBlobShadow(true, 0.9f);
    part(f, "Waist", m.roundedBox, mat.steel, Vec3(0, 0.76f, 0), Vec3(0.5f, 0.34f, 0.44f));
    part(f, "Face", m.roundedBox, mat.steel, Vec3(0.08f, 1.04f, 0), Vec3(1.25f, 0.26f, 0.56f));
    // Turned 90 degrees about z, so the cone's 0.52 length lies along the anvil's x, beyond the
    // end of the face.
    part(f, "Horn", m.cone, mat.steel, Vec3(-0.86f, 1.05f, 0), Vec3(0.24f, 0.52f, 0.24f), Vec3(0, 0, 90));
    // A hammer resting on the anvil.
    part(f, "Handle", m.cylinder, mat.wood, Vec3(0.25f, 1.22f, 0.3f), Vec3(0.07f, 0.9f, 0.07f),
         Vec3(90, 30, 0));
    part(f, "HammerHead", m.roundedBox, mat.steel, Vec3(0.0f, 1.25f, -0.1f), Vec3(0.24f, 0.2f, 0.4f),
         Vec3(0, 30, 0));

    auto* solid = forge->addComponent<eng::BoxCollider>();  // walked round, not through
    solid->setSize(Vec3(1.4f, 1.3f, 1.2f));
    // Half the height of 1.3, so the box stands on the ground; the trigger's 1.25 does the same
    // for its 2.5.
    solid->setCenter(Vec3(0.0f, 0.65f, 0.0f));

    auto* label = forge->addComponent<eng::WorldText>();
    label->setText("Forge");
    label->setOffset(Vec3(0, 2.3f, 0));
    label->setWorldHeight(0.55f);
    label->setColor(Vec4(1.0f, 0.88f, 0.5f, 1.0f));
    label->setOutline(true, Vec4(0.2f, 0.12f, 0.06f, 1.0f));

    GameObject* shop = GameObject::create("ShopArea", &area);
    shop->setTag("ShopArea");
    // The same spot as the forge, written out again: move both together. Hanging under the area
    // and not the forge, the square keeps clear of the 25 degree turn.
    shop->transform().setLocalPosition(Vec3(-7.0f, 0.0f, -12.0f));
    auto* trigger = shop->addComponent<eng::BoxCollider>();
    // Reaches 2.5 from the centre, while the solid box's corners reach about 0.92, which leaves
    // room to stand inside the trigger.
    trigger->setSize(Vec3(5.0f, 2.5f, 5.0f));
    trigger->setCenter(Vec3(0.0f, 1.25f, 0.0f));
    trigger->setIsTrigger(true);
    addStandingPad(shop->transform(), eng::Vec2(5.0f, 5.0f), Vec4(1.0f, 0.62f, 0.3f, 0.9f));
}

}  // namespace content
