/*
 * Applies one of the scene's looks to the player: four colours go onto their renderer lists, then
 * headgear and hammer head are switched. start wears the equipped skin, then listens to the shop's
 * channel, so later changes arrive through the same Wear.
 */
#include "store/PlayerSkin.h"

#include "core/GameFlowService.h"
#include "platform/render/MeshRenderer.h"
#include "store/SkinShop.h"

namespace game {

namespace {
void paint(const std::vector<Ref<eng::MeshRenderer>>& renderers, const Vec4& colour) {
    for (const auto& r : renderers)
        if (eng::MeshRenderer* renderer = r.get()) renderer->setColor(colour);
}
}  // namespace

// Look 0 from the first frame on, whatever start finds.
void PlayerSkin::awake() {
    Wear(0);
}

void PlayerSkin::start() {
    auto* flow = GameFlowService::Instance.get();
    SkinShop* shop = flow ? flow->Skins.get() : nullptr;
    if (!shop) {
        eng::Log::warn("PlayerSkin on '{}' finds no skins page; it wears skin 0", name());
        return;
    }
    Wear(shop->Equipped());
    // The channel is raised only when the equipped skin changes, so the current one had to be
    // fetched above.
    SkinShop::OnSkinEquipped.join(this, "Wear", [this](int i) { Wear(i); });
}

void PlayerSkin::Wear(int i) {
    if (_looks.empty()) return;
    // With three looks, both -1 and 3 become 0.
    if (i < 0 || i >= static_cast<int>(_looks.size())) i = 0;
    const Look& look = _looks[static_cast<std::size_t>(i)];
    paint(_shirt, look.shirt);
    paint(_trousers, look.trousers);
    paint(_boots, look.boots);
    paint(_hair, look.hair);
    // Hide the other looks' pieces before showing this one's (two looks may share a piece).
    for (std::size_t k = 0; k < _looks.size(); ++k) {
        if (static_cast<int>(k) == i) continue;
        if (GameObject* g = _looks[k].headgear.get()) g->setActive(false);
        if (GameObject* h = _looks[k].hammerHead.get()) h->setActive(false);
    }
    // Comes after the loop, which may just have switched off a piece this look shares.
    if (GameObject* g = look.headgear.get()) g->setActive(true);
    if (GameObject* h = look.hammerHead.get()) h->setActive(true);
    _worn = i;
}

}  // namespace game
