// Scene queries against the Bullet world: rays, sphere overlaps and the character
// controller's sweeps.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsInternals.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace eng {

using namespace detail;

namespace {

// Longest ray Bullet is asked for; "infinite" rays are cut here.
constexpr float kMaxRayLength = 1.0e5f;

// Objects without one of the two user indices are dropped here, before any exact shape test is
// spent on them.
bool isOurs(const btBroadphaseProxy* p) {
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    return o && (o->getUserIndex() == kColliderObject || o->getUserIndex() == kBodyObject);
}

// The layer is read from the collider's own object, not from the body it belongs to.
bool queryAccepts(const ColliderState& s, LayerMask mask, bool includeTriggers) {
    return mask.contains(s.collider->gameObject().layer()) && (includeTriggers || !s.trigger);
}

// A shape that carries its collider in the user pointer answers directly; otherwise the collider
// is looked up from the object and the child index.
ColliderState* fromWrapper(const btCollisionObjectWrapper* w, int index) {
    if (auto* s = static_cast<ColliderState*>(w->getCollisionShape()->getUserPointer())) return s;
    return WorldImpl::resolve(w->getCollisionObject(), index);
}

// What stops a character: solid colliders that are not part of the character itself.
bool blocksController(const btCollisionObject* o, const Component* self) {
    if (!o) return false;
    if (o->getUserIndex() == kColliderObject) {
        auto* s = static_cast<const ColliderState*>(o->getUserPointer());
        // Colliders whose body is the moving controller are ignored, or the character would block
        // itself.
        return !s->trigger && s->body != self;
    }
    return o->getUserIndex() == kBodyObject;
}

// Keeps the nearest accepted hit. Bullet reports candidates in no promised order, so each one is
// compared with the best so far.
struct RayCallback : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    bool triggers = true;
    ColliderState* hit = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};

    bool needsCollision(btBroadphaseProxy* p) const override { return isOurs(p); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* s = WorldImpl::resolve(r.m_collisionObject, child);
        // Returning the unchanged fraction makes a filtered collider transparent: the ray goes on
        // to whatever lies behind it. On a tie the first reported hit stays.
        if (!s || !queryAccepts(*s, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = s;
        // A local normal is turned by the rotation only, since a direction must not pick up the
        // object's position.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    LayerMask mask;
    bool triggers = true;
    std::vector<ColliderState*> hits;

    bool needsCollision(btBroadphaseProxy* p) const override { return isOurs(p); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Contact points can be reported for shapes that are close but still apart; a positive
        // distance is such a gap, and zero counts as touching.
        if (cp.getDistance() > 0.0f) return 0.0f;
        // The probe can be on either side of the pair, so the other side has to be worked out for
        // each point.
        bool probeFirst = w0->getCollisionObject() == probe;
        ColliderState* s = probeFirst ? fromWrapper(w1, i1) : fromWrapper(w0, i0);
        // A collider is added once per contact point; overlapSphere removes the repeats.
        if (s && queryAccepts(*s, mask, triggers)) hits.push_back(s);
        return 0.0f;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    const Component* self = nullptr;
    btVector3 dir{0.0f, 0.0f, 0.0f};
    btVector3 normal{0.0f, 0.0f, 0.0f};
    bool hit = false;

    bool needsCollision(btBroadphaseProxy* p) const override {
        return blocksController(static_cast<const btCollisionObject*>(p->m_clientObject), self);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A normal this short has no usable direction, and normalizing it would divide by almost
        // zero.
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        // Surfaces the move runs along or away from do not stop it (a capsule resting on the
        // floor, or one that has just slid off a wall).
        if (n.dot(dir) > -1e-4f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        hit = true;
        return m_closestHitFraction;
    }
};

// Finds the single deepest overlap and the direction that leads the probe out of it.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    const Component* self = nullptr;
    float deepest = 0.0f;
    btVector3 push{0.0f, 0.0f, 0.0f};

    bool needsCollision(btBroadphaseProxy* p) const override {
        auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        return o != probe && blocksController(o, self);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        // Overlap shows as a negative distance. Contacts shallower than 0.0001 are ignored, so
        // mere touching causes no push.
        if (d >= -1e-4f || d >= deepest) return 0.0f;
        deepest = d;
        // The normal sits on the second object and points at the first.
        push = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0.0f;
    }
};

// Adds the wall time of a Bullet query to the world's counter.
class QueryClock {
public:
    // Time runs from construction to the end of the enclosing block, which is why the queries sit
    // in small blocks of their own.
    explicit QueryClock(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
    ~QueryClock() {
        total_ +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }
    // A copy would add the same interval to the total a second time.
    QueryClock(const QueryClock&) = delete;
    QueryClock& operator=(const QueryClock&) = delete;

private:
    double& total_;
    std::chrono::steady_clock::time_point start_;
};

// Pushes the capsule at `pos` out of anything solid it overlaps (up to four pushes).
Vec3 pushedOut(WorldImpl& w, const CharacterController& cc, btCapsuleShape& capsule, Vec3 pos) {
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    // Each pass resolves only the deepest contact, and that push may lead into another collider,
    // so the test is repeated from the new place. The position after a fourth push is returned
    // without another test.
    for (int i = 0; i < 4; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
        // A fresh callback per pass, so the depth of the previous pass does not hide shallower
        // contacts.
        PenetrationCallback cb;
        cb.probe = &probe;
        cb.self = &cc;
        {
            QueryClock clock(w.stats.queryMs);
            w.world->contactTest(&probe, cb);
        }
        // Still exactly zero when no contact passed the depth threshold, so the capsule is free.
        if (cb.deepest == 0.0f) break;
        // An overlap of 0.05 moves the capsule 0.051, the extra 0.001 leaving a small gap.
        pos += toVec(cb.push) * (-cb.deepest + 1e-3f);
    }
    return pos;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, bool includeTriggers) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 1e-8f) || !(maxDistance > 0.0f)) return std::nullopt;
    // Must come before the ray test, or objects moved since the last step would be hit at their
    // old place.
    syncTransforms();
    Vec3 dir = direction / len;
    float dist = std::min(maxDistance, kMaxRayLength);
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + dir * dist);
    RayCallback cb;
    cb.mask = mask;
    cb.triggers = includeTriggers;
    {
        QueryClock clock(impl_->stats.queryMs);
        impl_->world->rayTest(from, to, cb);
    }
    if (!cb.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = cb.hit->collider;
    hit.rigidbody = hit.collider->attachedRigidbody();
    // The fraction refers to the shortened ray: 0.25 of a 20 unit ray is 5 units. The length of
    // the caller's direction has no influence, because dir is a unit vector.
    hit.distance = cb.m_closestHitFraction * dist;
    hit.point = origin + dir * hit.distance;
    btVector3 n = cb.normal;
    if (n.length2() > 1e-12f) n.normalize();
    hit.normal = toVec(n);
    return hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   bool includeTriggers) {
    std::vector<Collider*> out;
    if (!(radius > 0.0f)) return out;
    syncTransforms();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    // The probe is never added to the world; it only lends its shape and pose to the contact test.
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = includeTriggers;
    {
        QueryClock clock(impl_->stats.queryMs);
        impl_->world->contactTest(&probe, cb);
    }
    // Sorting by id gives the result its order and also places repeats side by side, which
    // std::unique needs because it drops only neighbours.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
    cb.hits.erase(std::unique(cb.hits.begin(), cb.hits.end()), cb.hits.end());
    out.reserve(cb.hits.size());
    for (ColliderState* s : cb.hits)
        out.push_back(s->collider);
    return out;
}

// Moves the capsule by sweeping it and sliding along what it meets, then writes the pose back and
// returns flags for the sides that were touched. The steps are: free the capsule from overlaps,
// sweep up to three times, then update transform, Bullet object, velocity and flags.
std::uint32_t PhysicsWorld::moveController(CharacterController& cc, const Vec3& delta) {
    WorldImpl& w = *impl_;
    syncTransforms();  // what others did this frame counts
    ColliderState* s = cc.state_;
    // A controller without a collision object does not move, and its stored velocity and flags
    // stay as they were.
    if (!s || !s->object) return CollisionNone;
    Transform& t = cc.transform();
    const Vec3 start = cc.worldCenter();
    // The sweeps work on the capsule's centre; this offset leads back to the transform's position
    // at the end.
    const Vec3 offset = start - t.position();
    const float radius = s->shape.radius;
    // Bullet wants the length of the cylinder without its caps: height 2 and radius 0.5 give 1. A
    // height below the diameter gives 0, which is a sphere.
    btCapsuleShape capsule(radius, std::max(0.0f, s->shape.height - 2.0f * radius));
    const float skin = cc.skinWidth();
    // Comparing cosines avoids an angle per hit: a limit of 45 degrees becomes about 0.707, and
    // flatter ground has a larger upward normal.
    const float cosSlope = std::cos(std::clamp(cc.slopeLimit(), 0.0f, 90.0f) * math::kDeg2Rad);

    // Out of anything solid the character was put into (or that was put onto it).
    Vec3 pos = pushedOut(w, cc, capsule, start);

    std::uint32_t flags = CollisionNone;
    Vec3 remaining = delta;
    // Each sweep may end at a surface and leave a rest to slide with. What remains after the third
    // is dropped, which bounds the work in tight corners.
    for (int sweep = 0; sweep < 3; ++sweep) {
        float dist = glm::length(remaining);
        if (dist < 1e-6f) break;
        Vec3 dir = remaining / dist;
        SweepCallback cb;
        cb.self = &cc;
        cb.dir = toBt(dir);
        btTransform from(btQuaternion::getIdentity(), toBt(pos));
        btTransform to(btQuaternion::getIdentity(), toBt(pos + remaining));
        {
            QueryClock clock(w.stats.queryMs);
            w.world->convexSweepTest(&capsule, from, to, cb);
        }
        if (!cb.hit) {
            pos += remaining;
            break;
        }
        Vec3 n = toVec(cb.normal);
        float reach = cb.m_closestHitFraction * dist;
        // Stop about a skin's width short of the surface, measured along its normal.
        float along = -glm::dot(dir, n);
        // With a skin of 0.08 and a reach of 0.5, a head-on hit travels 0.42; at along = 0.5 the
        // step back doubles to 0.16 and travel is 0.34. The lower bound on along keeps the
        // division finite, and the clamp prevents moving backwards.
        float travel = std::clamp(reach - skin / std::max(along, 1e-3f), 0.0f, reach);
        pos += dir * travel;
        // Flags add up over the sweeps, so a move that lands and then meets a wall reports both.
        if (n.y >= cosSlope)
            flags |= CollisionBelow;
        else if (n.y <= -cosSlope)
            flags |= CollisionAbove;
        else
            flags |= CollisionSides;
        // Slide: what is left of the move, minus its part into the surface.
        Vec3 rest = remaining - dir * travel;
        float into = glm::dot(rest, n);
        // A rest of (1, -1, 0) on a floor with normal (0, 1, 0) has into = -1 and becomes (1, 0,
        // 0). A rest already leading away is kept whole.
        if (into < 0.0f) rest -= n * into;
        remaining = rest;
    }

    t.setPosition(pos - offset);
    // Read after setPosition, so the stored matrix matches the new pose.
    w.sync[s->index].matrix = t.localToWorldMatrix();
    s->object->setWorldTransform(colliderPose(cc));
    w.markMoved(*s);
    // Needs the new world transform set above; the box is refreshed now so that later queries find
    // the character at its new place.
    w.world->updateSingleAabb(s->object.get());
    float dt = Time::deltaTime();
    // Taken from the distance really covered, including pushes out of overlaps, not from the
    // requested delta: 0.1 units in 0.02 seconds gives 5. A zero time step gives zero instead of a
    // division by zero.
    cc.velocity_ = dt > 0.0f ? (pos - start) / dt : Vec3(0.0f);
    cc.lastFlags_ = flags;
    return flags;
}

}  // namespace eng
