/*
 * Builds the scene objects and colliders that the physics tests use, and logs the contacts they
 * receive. The hooks in the header pass a short event code to add() directly, or through
 * addCollision(), which first keeps a copy of the collision. add() then writes twice: to the
 * recorder's own events and to the journal that all recorders share. object() comes first in a
 * test, since the other makers attach a component to an existing object and return a pointer to
 * it.
 */
#include "PhysicsTestKit.h"

#include <algorithm>

namespace physics_test {

using namespace eng;

// Built on the first call and kept until the process ends. Recorder::clear() leaves it alone, so
// entries outlive the test that caused them unless the caller empties it through the returned
// reference.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

int Recorder::count(const std::string& what) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.what == what; }));
}

int Recorder::count(const std::string& what, const std::string& other) const {
    return static_cast<int>(std::count_if(
        events.begin(), events.end(), [&](const Event& e) { return e.what == what && e.other == other; }));
}

void Recorder::add(const char* what, Collider& other) {
    events.push_back({what, other.gameObject().name()});
    journal().push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
}

void Recorder::addCollision(const char* what, Collision& c) {
    // Must run before add(), which pushes the event and makes count("CE") nonzero. After clear(),
    // the next "CE" replaces the copy.
    if (std::string(what) == "CE" && count("CE") == 0) firstCollision = c;
    lastCollision = c;
    add(what, *c.collider);
}

GameObject* object(const std::string& name, const Vec3& pos, Transform* parent) {
    GameObject* go = GameObject::create(name, parent);
    // pos is local to a given parent, otherwise a world position.
    if (parent)
        go->transform().setLocalPosition(pos);
    else
        go->transform().setPosition(pos);
    return go;
}

BoxCollider* addBox(GameObject* go, const Vec3& size, bool trigger) {
    auto* c = go->addComponent<BoxCollider>();
    c->setSize(size);
    c->setIsTrigger(trigger);
    return c;
}

SphereCollider* addSphere(GameObject* go, float radius, bool trigger) {
    auto* c = go->addComponent<SphereCollider>();
    c->setRadius(radius);
    c->setIsTrigger(trigger);
    return c;
}

CapsuleCollider* addCapsule(GameObject* go, float radius, float height, bool trigger) {
    auto* c = go->addComponent<CapsuleCollider>();
    c->setRadius(radius);
    c->setHeight(height);
    c->setIsTrigger(trigger);
    return c;
}

Rigidbody* addBody(GameObject* go, bool kinematic, bool gravity) {
    auto* rb = go->addComponent<Rigidbody>();
    rb->setIsKinematic(kinematic);
    rb->setUseGravity(gravity);
    return rb;
}

CharacterController* addController(GameObject* go) {
    auto* cc = go->addComponent<CharacterController>();
    cc->setRadius(0.4f);
    cc->setHeight(1.8f);
    // Half of the 1.8 height, so the capsule spans y 0 to 1.8.
    cc->setCenter(Vec3(0.0f, 0.9f, 0.0f));
    return cc;
}

Recorder* record(GameObject* go) {
    return go->addComponent<Recorder>();
}

PhysicsWorld& physics() {
    return PhysicsWorld::current();
}

}  // namespace physics_test
