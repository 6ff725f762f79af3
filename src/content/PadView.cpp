/*
 * Counts the player's colliders in a pad's trigger and shows the result as a plate that grows or
 * shrinks. The trigger calls change only the count; each frame update() moves the amount towards 1
 * or 0, and apply() turns it into scale and visibility. addStandingPad() lays the pad and its
 * frame, then hands the plate to the view.
 */
#include "content/PadView.h"

#include <algorithm>

#include "content/Look.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace content {

void PadView::start() {
    // The plate is laid at full size and update() skips an amount already at its target, so it is
    // emptied here.
    apply();
}

// A count, not a flag: with two of the player's colliders inside, one leaving keeps the pad
// filled.
void PadView::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().compareTag("Player")) ++inside_;
}

void PadView::onTriggerExit(eng::Collider& other) {
    if (other.gameObject().compareTag("Player")) inside_ = std::max(inside_ - 1, 0);
}

void PadView::update() {
    const float target = inside_ > 0 ? 1.0f : 0.0f;
    if (amount_ == target) return;
    // At a fill time of 0.5 s, a frame of 0.02 s adds 0.04, so 25 frames fill it; zero or less
    // fills it at once.
    const float step = fillTime > 0.0f ? eng::Time::deltaTime() / fillTime : 1.0f;
    amount_ = target > amount_ ? std::min(target, amount_ + step) : std::max(target, amount_ - step);
    apply();
}

void PadView::apply() {
    eng::Transform* t = fill.get();
    if (!t) return;
    // Never quite zero: a zero scale would make the plate's matrix singular.
    const float k = std::max(amount_, 0.001f);
    t->setLocalScale(eng::Vec3(fullScale.x * k, fullScale.y, fullScale.z * k));
    t->gameObject().setActive(amount_ > 0.0f);
}

PadView* addStandingPad(eng::Transform& area, eng::Vec2 size, eng::Vec4 color) {
    using eng::Vec3;
    static const eng::MaterialPtr padMaterial = [] {
        auto m = eng::Material::create("AreaPad", eng::Vec4(1.0f));
        m->setUnlit(true);
        return m;
    }();
    const auto& box = look::meshes().roundedBox;
    auto lay = [&](const char* name, Vec3 at, Vec3 scale, eng::Vec4 c) {
        eng::MeshRenderer* r = look::part(area, name, box, padMaterial, at, scale);
        r->setColor(c);
        r->setCastShadows(false);
        return r;
    };
    const eng::Vec4 dim(glm::mix(eng::Vec3(color), eng::Vec3(1.0f), 0.35f), color.w * 0.55f);
    const eng::Vec4 bright(glm::mix(eng::Vec3(color), eng::Vec3(1.0f), 0.45f), 1.0f);
    lay("Pad", Vec3(0.0f, 0.02f, 0.0f), Vec3(size.x, 0.02f, size.y), dim);
    constexpr float kEdge = 0.16f;
    lay("EdgeNear", Vec3(0.0f, 0.04f, -size.y * 0.5f), Vec3(size.x + kEdge, 0.03f, kEdge), bright);
    lay("EdgeFar", Vec3(0.0f, 0.04f, size.y * 0.5f), Vec3(size.x + kEdge, 0.03f, kEdge), bright);
    lay("EdgeLeft", Vec3(-size.x * 0.5f, 0.04f, 0.0f), Vec3(kEdge, 0.03f, size.y + kEdge), bright);
    lay("EdgeRight", Vec3(size.x * 0.5f, 0.04f, 0.0f), Vec3(kEdge, 0.03f, size.y + kEdge), bright);
    // The bars straddle the rim, so the plate gives up half of kEdge on each side: 4 wide becomes
    // 3.84.
    const Vec3 full(size.x - kEdge, 0.03f, size.y - kEdge);
    eng::MeshRenderer* plate = lay("Fill", Vec3(0.0f, 0.035f, 0.0f), full, color);
    auto* view = area.gameObject().addComponent<PadView>();
    view->fill = &plate->transform();
    view->fullScale = full;
    return view;
}

}  // namespace content
