/*
 * Compares the player's close area with its own list of attacking goblins every frame, and calls a
 * goblin's animator only when it joins or leaves. Leavers are dropped first, then newcomers are
 * added, so after an update the list holds those already told to attack.
 */
#include "content/GoblinStrikes.h"

#include <algorithm>

#include "core/Links.h"
#include "goblins/EnemyAnimator.h"
#include "platform/scene/GameObject.h"
#include "player/EnemyDistanceController.h"

namespace content {

void GoblinStrikes::start() {
    ready_ = game::Links::check(*this, {{"closeArea", bool(closeArea)}});
}

void GoblinStrikes::setAttacking(eng::GameObject& goblin, bool on) {
    // A goblin without an animator is passed over here but still listed, so it is not tried again
    // each frame.
    if (auto* animator = goblin.getComponent<game::EnemyAnimator>()) animator->PlayAttackAnimation(on);
}

void GoblinStrikes::update() {
    if (!ready_) return;
    game::EnemyDistanceController* close = closeArea.get();
    // Stands in when the close area is gone: nobody counts as close, so every goblin still
    // attacking is told to stop.
    static const std::vector<eng::Ref<eng::GameObject>> kNone;
    const auto& enemies = close ? close->Enemies() : kNone;
    // Those that left the close area (or fell, which takes them off its list) stop.
    for (auto& ref : attacking_) {
        eng::GameObject* goblin = ref.get();
        // A goblin that no longer exists needs no stop call; its empty entry goes in the sweep
        // below.
        if (!goblin) continue;
        const bool stillClose = std::any_of(enemies.begin(), enemies.end(),
                                            [goblin](const auto& e) { return e.get() == goblin; });
        if (!stillClose) {
            setAttacking(*goblin, false);
            // Only emptied here, because erasing inside the loop would upset the iteration.
            ref = nullptr;
        }
    }
    std::erase_if(attacking_, [](const auto& ref) { return !ref; });
    for (const auto& e : enemies) {
        eng::GameObject* goblin = e.get();
        // A hidden goblin is not started; it gets its turn on a later frame if it is shown while
        // still close.
        if (!goblin || !goblin->activeInHierarchy()) continue;
        if (std::any_of(attacking_.begin(), attacking_.end(),
                        [goblin](const auto& a) { return a.get() == goblin; }))
            continue;
        setAttacking(*goblin, true);
        attacking_.emplace_back(goblin);
    }
}

}  // namespace content
