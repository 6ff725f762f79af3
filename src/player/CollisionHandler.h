/*
 * Holds the records that tie contacts to event lists, one vector for solid collisions and one for
 * triggers, and a type that selects 2D or 3D physics. The overrides for both worlds feed two
 * private methods, which differ in the vector they read.
 */
#pragma once
// Binds physics notifications to scene event lists. A disabled record, or one whose tag does
// not match, ends the walk through the list: later records are skipped too.
#include <string>
#include <vector>

#include "core/SceneEventList.h"

namespace game {

class CollisionHandler : public Component {
public:
    enum class PhysicType { Physic_3D = 0, Physic_2D = 1 };

    // One rule for solid contacts. Its position in the vector matters: a record that accepts any
    // object belongs before those with a tag if it is to fire regardless of them.
    struct collisionHandler {
        bool disable = false;
        // Compared exactly with the other object's tag; left empty, it matches any.
        std::string otherTransformTag;
        SceneEventList onCollisionEnter, onCollisionStay, onCollisionExit;
    };
    struct triggerHandler {
        bool disable = false;
        std::string otherTransformTag;
        SceneEventList onTriggerEnter, onTriggerStay, onTriggerExit;
    };

    // Applies to both vectors, so an object that needs 2D and 3D notifications needs two of these
    // components.
    PhysicType type = PhysicType::Physic_3D;
    std::vector<collisionHandler> collisions;
    std::vector<triggerHandler> triggers;

    void onCollisionEnter(eng::Collision& c) override;
    void onCollisionStay(eng::Collision& c) override;
    void onCollisionExit(eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void onCollisionEnter2D(eng::Collision2D& c) override;
    void onCollisionStay2D(eng::Collision2D& c) override;
    void onCollisionExit2D(eng::Collision2D& c) override;
    void onTriggerEnter2D(eng::Collider2D& other) override;
    void onTriggerStay2D(eng::Collider2D& other) override;
    void onTriggerExit2D(eng::Collider2D& other) override;

private:
    enum class Phase { Enter, Stay, Exit };
    void collision(bool is2D, const std::string& otherTag, Phase phase);
    void trigger(bool is2D, const std::string& otherTag, Phase phase);
};

}  // namespace game
