#pragma once
// PhysicsWorld: the engine module that owns the Bullet world. It is made on first use (the
// first collider or body that wakes) and plugs itself into the frame's fixed steps. Each fixed
// step: collider poses are brought up to date from moved transforms, Bullet steps, simulated
// bodies write their poses back, and contact enter/stay/exit notifications are dispatched
// (exits, then enters, then stays; each group ordered by the two colliders' creation order).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Runtime.h"

namespace eng {

class CharacterController;
class Collider;
class Rigidbody;
namespace detail {
struct WorldImpl;
}

class PhysicsWorld final : public EngineModule {
public:
    // Counters for tests, benchmarks and the debug overlay.
    struct Stats {
        int colliders = 0;       // registered colliders
        int bodies = 0;          // registered rigid bodies
        int posesSynced = 0;     // collider poses refreshed by the last sync
        int contactPairs = 0;    // pairs touching after the last dispatch
        std::int64_t steps = 0;  // fixed steps taken
        double bulletMs = 0.0;   // wall time inside Bullet's own step, summed over the steps
        double queryMs = 0.0;    // wall time inside Bullet's scene queries (the controller's
                                 // sweeps and push-outs, rays, overlaps), summed
    };

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's physics world, made and plugged in on first use.
    static PhysicsWorld& current();

    void onFixedStep(float dt) override;
    void onShutdown() override;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // Brings every collider and body up to its transform's current pose; transforms that did
    // not change since the last sync cost one comparison.
    void syncTransforms();

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      LayerMask mask, bool includeTriggers);
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                         bool includeTriggers);

    const Stats& stats() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void rebuildCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void rebuildBody(Rigidbody& rb);
    std::uint32_t moveController(CharacterController& cc, const Vec3& delta);

    std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace eng
