#pragma once
// The goblin's animator controller: an idle bob, and a small lunge that loops while the bool
// "Attack" is true. Only the body below the goblin's root moves (relative to the template's
// pose), so the goblin's own scale and colour stay the game's.
//
// attackEvent, when not empty, is sent at the moment of each lunge's strike (the goblin's
// "AttackPhase", if goblins should hurt the player).
//
// Every goblin shares one controller; a template may start each goblin at a random point of
// its idle (animator.play("Idle", random)) so a crowd does not bob in step.
#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace content {

class GoblinAnimation {
public:
    struct Options {
        std::string body = "Body";
        std::string attackEvent;
    };

    static std::shared_ptr<const eng::AnimatorController> build(const Options& options);
    static std::shared_ptr<const eng::AnimatorController> build() { return build(Options()); }
    static const std::shared_ptr<const eng::AnimatorController>& shared();
};

}  // namespace content
