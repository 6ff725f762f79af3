#pragma once
// Small building blocks for the physics tests: a component that records every contact
// notification its object hears, and one-line makers for the usual colliders.
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"

namespace physics_test {

// Every notification heard anywhere, in order: "<receiver> <event> <other>", e.g. "area TE mover".
std::vector<std::string>& journal();

class Recorder : public eng::Component {
public:
    struct Event {
        std::string what;   // TE TS TX CE CS CX
        std::string other;  // the other collider's object name
    };
    std::vector<Event> events;
    eng::Collision lastCollision;
    eng::Collision firstCollision;

    int count(const std::string& what) const;
    int count(const std::string& what, const std::string& other) const;
    void clear() { events.clear(); }

    void onTriggerEnter(eng::Collider& o) override { add("TE", o); }
    void onTriggerStay(eng::Collider& o) override { add("TS", o); }
    void onTriggerExit(eng::Collider& o) override { add("TX", o); }
    void onCollisionEnter(eng::Collision& c) override { addCollision("CE", c); }
    void onCollisionStay(eng::Collision& c) override { addCollision("CS", c); }
    void onCollisionExit(eng::Collision& c) override { addCollision("CX", c); }

private:
    void add(const char* what, eng::Collider& other);
    void addCollision(const char* what, eng::Collision& c);
};

eng::GameObject* object(const std::string& name, const eng::Vec3& pos, eng::Transform* parent = nullptr);
eng::BoxCollider* addBox(eng::GameObject* go, const eng::Vec3& size, bool trigger = false);
eng::SphereCollider* addSphere(eng::GameObject* go, float radius, bool trigger = false);
eng::CapsuleCollider* addCapsule(eng::GameObject* go, float radius, float height, bool trigger = false);
eng::Rigidbody* addBody(eng::GameObject* go, bool kinematic, bool gravity = true);
// The player's controller: radius 0.4, height 1.8, feet at the object's origin.
eng::CharacterController* addController(eng::GameObject* go);
Recorder* record(eng::GameObject* go);

eng::PhysicsWorld& physics();

}  // namespace physics_test
