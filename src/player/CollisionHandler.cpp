/*
 * Turns the engine's contact callbacks into calls of scene event lists. Each override passes its
 * dimension, the other object's tag and a phase to collision or trigger. These drop notifications
 * of the wrong dimension, then hand their records to walk with a small function that picks the
 * list for the phase.
 */
#include "player/CollisionHandler.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Collision2D.h"

namespace game {
namespace {

// Goes through the records in list order, so order decides what fires. With record tags "",
// "Enemy", "" and another object tagged "Player", the first record fires, the second ends the walk
// and the third is not reached. The lists invoked here must not add or remove records, since the
// loop holds iterators into the vector.
template <class Record, class Pick>
void walk(const std::vector<Record>& records, const std::string& otherTag, Pick pick) {
    for (const Record& r : records) {
        if (r.disable) return;
        // An empty tag accepts every object.
        if (!r.otherTransformTag.empty() && r.otherTransformTag != otherTag) return;
        const SceneEventList& list = pick(r);
        if (!list.empty()) list.Invoke();
    }
}

}  // namespace

void CollisionHandler::collision(bool is2D, const std::string& otherTag, Phase phase) {
    // A component serves one physics world: with type Physic_3D a 2D notification gives true !=
    // false and is dropped.
    if (is2D != (type == PhysicType::Physic_2D)) return;
    // The return type is spelled out because a plain lambda would return a copy of the event list
    // for each record.
    walk(collisions, otherTag, [phase](const collisionHandler& r) -> const SceneEventList& {
        return phase == Phase::Enter  ? r.onCollisionEnter
               : phase == Phase::Stay ? r.onCollisionStay
                                      : r.onCollisionExit;
    });
}

void CollisionHandler::trigger(bool is2D, const std::string& otherTag, Phase phase) {
    if (is2D != (type == PhysicType::Physic_2D)) return;
    walk(triggers, otherTag, [phase](const triggerHandler& r) -> const SceneEventList& {
        return phase == Phase::Enter  ? r.onTriggerEnter
               : phase == Phase::Stay ? r.onTriggerStay
                                      : r.onTriggerExit;
    });
}

void CollisionHandler::onCollisionEnter(eng::Collision& c) {
    collision(false, c.gameObject->tag(), Phase::Enter);
}
void CollisionHandler::onCollisionStay(eng::Collision& c) {
    collision(false, c.gameObject->tag(), Phase::Stay);
}
void CollisionHandler::onCollisionExit(eng::Collision& c) {
    collision(false, c.gameObject->tag(), Phase::Exit);
}
void CollisionHandler::onTriggerEnter(eng::Collider& o) {
    trigger(false, o.gameObject().tag(), Phase::Enter);
}
void CollisionHandler::onTriggerStay(eng::Collider& o) {
    trigger(false, o.gameObject().tag(), Phase::Stay);
}
void CollisionHandler::onTriggerExit(eng::Collider& o) {
    trigger(false, o.gameObject().tag(), Phase::Exit);
}
void CollisionHandler::onCollisionEnter2D(eng::Collision2D& c) {
    collision(true, c.gameObject->tag(), Phase::Enter);
}
void CollisionHandler::onCollisionStay2D(eng::Collision2D& c) {
    collision(true, c.gameObject->tag(), Phase::Stay);
}
void CollisionHandler::onCollisionExit2D(eng::Collision2D& c) {
    collision(true, c.gameObject->tag(), Phase::Exit);
}
void CollisionHandler::onTriggerEnter2D(eng::Collider2D& o) {
    trigger(true, o.gameObject().tag(), Phase::Enter);
}
void CollisionHandler::onTriggerStay2D(eng::Collider2D& o) {
    trigger(true, o.gameObject().tag(), Phase::Stay);
}
void CollisionHandler::onTriggerExit2D(eng::Collider2D& o) {
    trigger(true, o.gameObject().tag(), Phase::Exit);
}

}  // namespace game
