#pragma once
// The player's animator controller: standing and running blended by "Speed", and the hammer
// swing, which loops while "Attack" is true at a rate of "Multiplier" (2 in rage mode).
// "Run" picks the swing with running legs while the player walks and attacks.
//
// Every swing sends "ActivateHammerCollider" at its hit and "OnAttackFinished" at its end.
// The clips move two transforms below the animated object, relative to the pose the template
// gives them: the body (bob and lean) and the hammer pivot (rotated about x: raised, smashed,
// raised). Keep the body below the object the game turns to face the walking direction, so
// the two never write the same rotation.
#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace content {

class PlayerAnimation {
public:
    struct Options {
        std::string body = "Body";
        std::string hammerPivot = "HammerPivot";
        float swingLength = 0.7f;  // at "Multiplier" 1
        float hitTime = 0.35f;
    };

    static constexpr const char* kHitEvent = "ActivateHammerCollider";
    static constexpr const char* kEndEvent = "OnAttackFinished";

    static std::shared_ptr<const eng::AnimatorController> build(const Options& options);
    static std::shared_ptr<const eng::AnimatorController> build() { return build(Options()); }
    // One controller with the default options, made on first use and shared by every player.
    static const std::shared_ptr<const eng::AnimatorController>& shared();
};

}  // namespace content
