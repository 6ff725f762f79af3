/*
 * Joins two game events to their feedback, a particle puff and a gamepad rumble, and builds the
 * scene object that carries both. The builder links the particle system to the controller and the
 * controller to the bindings; the event handlers then follow that chain.
 */
#include "content/EffectBindings.h"

#include "goblins/VfxController.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "player/TriggerHammer.h"
#include "player/TriggerPlayer.h"
#include "presentation/SettingSwitch.h"
#include "presentation/VfxManager.h"

namespace content {

void EffectBindings::start() {
    if (!pickUpVfx) eng::Log::warn("EffectBindings on '{}' has no pickUpVfx; pick-ups show no puff", name());
    game::TriggerPlayer::OnCollected.join(this, "PickUpPuff", [this](eng::GameObject* body) {
        // Looked up at each pick-up, so a missing controller or body just shows no puff.
        game::VfxController* vfx = pickUpVfx.get();
        if (vfx && body) vfx->PlayPickUpParticle(body->transform().position() + eng::Vec3(0, 0.3f, 0));
    });
    game::TriggerHammer::OnEnemytriggered.join(this, "Rumble", [this] {
        // Read on every hit, so switching vibration off in the menu works from the next hit on.
        if (game::SettingSwitch::IsOn(game::PrefKeys::Setting::Vibration))
            eng::Input::rumble(rumbleStrength, rumbleSeconds);
    });
}

EffectBindings* buildEffects() {
    eng::GameObject* go = eng::GameObject::create("Vfx");
    go->addComponent<game::VfxManager>();
    eng::GameObject* puff = eng::GameObject::create("PickUpFx", &go->transform());
    auto* ps = puff->addComponent<eng::ParticleSystem>();
    eng::ParticleSettings& s = ps->settings();
    s.burstCount = 14;
    s.speed = 2.2f;
    s.speedJitter = 0.8f;
    s.size = 0.16f;
    s.endSizeFactor = 0.2f;
    s.lifetime = 0.4f;
    s.spreadAngle = 55.0f;  // a cone upward
    s.gravityModifier = 0.2f;
    s.startColor = eng::Vec4(0.92f, 1.0f, 0.8f, 0.9f);
    auto* vfx = go->addComponent<game::VfxController>();
    vfx->_pickUpParticle = ps;
    auto* bindings = go->addComponent<EffectBindings>();
    // Has to be set before start runs, which otherwise warns that pick-ups show no puff.
    bindings->pickUpVfx = vfx;
    return bindings;
}

}  // namespace content
