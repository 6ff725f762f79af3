#pragma once
// The Bullet side of the physics module. Only the physics .cpp files include this header, so
// game code never sees a Bullet type.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactPhase.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Ref.h"

namespace eng {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;

namespace detail {

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 toVec(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Pairs closer than this count as touching for collision notifications; resting contacts
// hover around zero separation, and the margin keeps them from flickering.
inline constexpr float kContactOffset = 0.01f;

enum class BodyKind { None, Kinematic, Controller, Dynamic };
enum class PairKind { Trigger, Collision };

// What the user pointer of a btCollisionObject points at (stored in its user index).
enum ObjectTag : int { kUnknownObject = -1, kColliderObject = 1, kBodyObject = 2 };

struct BodyState;

struct ColliderState {
    Collider* collider = nullptr;
    const GameObject* owner = nullptr;  // the collider's object
    std::uint64_t id = 0;               // creation order
    std::size_t index = 0;              // place in WorldImpl::colliders
    ColliderShape shape;                // world-scaled, as built
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // own object; null while part of a simulated body
    BodyState* compound = nullptr;              // the simulated body whose shape includes this one
    const Component* body = nullptr;            // Rigidbody or CharacterController, or none
    BodyKind kind = BodyKind::None;
    bool trigger = false;
    std::vector<const Transform*> chain;  // the transform and its ancestors at the last body lookup
    btTransform childPose = btTransform::getIdentity();  // relative to the body, when a compound child
    int contacts = 0;  // entries in WorldImpl::contacts naming this collider
    // The Bullet shape and object of the last build, out of Bullet's world: the next build makes
    // its own in their memory (a collider switched off and on, or a spare record used again).
    std::unique_ptr<btCollisionShape> spareShape;
    std::unique_ptr<btCollisionObject> spareObject;
};

// The step that must look at a collider's pairs (it was added, rebuilt or moved) is kept on its
// Bullet object, in the user index Bullet leaves free, so the per-step checks read nothing
// else: the step number's low 31 bits (equal again only after 2^31 steps, which costs that
// step one needless look at the pair).
inline int stepTag(std::int64_t step) {
    return static_cast<int>(step & 0x7fffffff);
}

struct BodyState {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;     // null while kinematic
    std::vector<ColliderState*> children;  // in creation order; same order as the compound's children
    Mat4 matrix{0.0f};                     // transform matrix after the last write-back or sync
    Vec3 preStepVelocity{0.0f};
    // The body uses its only child's shape itself (no offset): Bullet sweeps only convex shapes
    // for fast motion, so a lone box or sphere keeps its protection against tunnelling.
    bool direct = false;
};

// What the per-step pose check reads, kept in one dense array (parallel to
// WorldImpl::colliders) so that walking thousands of unmoved colliders touches little memory.
struct SyncEntry {
    const Transform* transform = nullptr;
    Mat4 matrix{0.0f};  // the transform's matrix at the last sync
};

struct PairKey {
    std::uint64_t a = 0;  // lower creation id
    std::uint64_t b = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct ContactData {
    std::vector<ContactPoint> points;  // normals point from b toward a
    Vec3 impulseOnA{0.0f};
    Vec3 velocityA{0.0f};
    Vec3 velocityB{0.0f};
};

struct ContactEntry {
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    // Valid while the entry exists: a collider's entries go before its state does.
    ColliderState* sa = nullptr;
    ColliderState* sb = nullptr;
    PairKind kind = PairKind::Trigger;
    // Which sides have heard the enter; only they hear the exit.
    bool enteredA = false;
    bool enteredB = false;
    // Set by the diff when the pair goes on touching: the step whose stays include it, and the
    // pair found in that step (kNotFound when Bullet did not look at it: both sides at rest).
    std::int64_t stayStep = -1;
    std::size_t found = 0;
    ContactData data;
};

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// A pair found touching in the last step, before it is compared with the known contacts.
struct FoundPair {
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    PairKind kind = PairKind::Trigger;
    ContactData data;
};

// A found pair's place in key order.
struct FoundOrder {
    PairKey key;
    std::size_t index = 0;  // into WorldImpl::found_
};

struct ContactEvent {
    PairKey key;
    PairKind kind;
};

// Keeps pairs that can never report or respond out of the broadphase, so they cost nothing in
// the narrow phase (a crowd of static colliders standing side by side, say).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Colliders outside simulated bodies (static ones, and those of kinematic bodies and the
// character controller) always sleep in Bullet, which then skips the narrow phase of a pair of
// two sleepers: such a pair keeps its manifold from the last step that looked at it, which
// nothing has changed since. This dispatcher looks at a pair of sleepers after all when either
// collider was added, rebuilt or moved for the step being taken (see stepTag).
struct RestingDispatcher : btCollisionDispatcher {
    explicit RestingDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    // The collider was added, rebuilt or moved: step `next` looks at its pairs.
    static void markLook(btCollisionObject& o, std::int64_t next) { o.setUserIndex2(stepTag(next)); }
    bool looks(const btCollisionObject& o) const {
        return o.getUserIndex() == kColliderObject && o.getUserIndex2() == stepTag(step);
    }
    // True when a collider's own object sits out the step being taken (asleep, and neither
    // added nor moved for it). A pair of two such colliders is not looked at: its manifold, and
    // so whether it touches, is what the last step that looked at it left.
    bool rests(const btCollisionObject& o) const {
        return o.getUserIndex() == kColliderObject && !o.isActive() && o.getUserIndex2() != stepTag(step);
    }
    bool rests(const ColliderState& s) const { return s.object && rests(*s.object); }
    std::int64_t step = 0;  // the step being taken
};

// Lists for code that may run again inside itself (a callback it makes switches another collider
// off): each depth of the nesting has its own list, kept with its room between calls, so that
// neither the outer call nor the inner one allocates once the lists have grown.
template <class T>
class NestedLists {
public:
    std::vector<T>& acquire() {
        // Each list is a heap object of its own: growing the outer list leaves them where they are.
        if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& list = *lists_[depth_++];
        list.clear();
        return list;
    }
    void release(std::vector<T>& list) {
        list.clear();
        --depth_;
    }

private:
    std::vector<std::unique_ptr<std::vector<T>>> lists_;
    std::size_t depth_ = 0;
};

struct WorldImpl {
    WorldImpl();
    ~WorldImpl();

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<RestingDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    PairFilter filter;

    std::vector<std::unique_ptr<ColliderState>> colliders;  // unordered (swap-remove)
    // Records of removed colliders, kept for the next ones (a goblin's body switched on and off).
    std::vector<std::unique_ptr<ColliderState>> spareColliders;
    std::vector<SyncEntry> sync;  // same order as colliders
    // Which collider transforms may have moved since the last sync: one flag per watched
    // transform, which the transform sets itself (Transform::watchPose), so the sync reads only
    // these dense arrays for the colliders that stood still. syncSlot[i] is colliders[i]'s flag.
    std::vector<std::uint8_t> poseFlags;
    std::vector<std::uint32_t> syncSlot;   // same order as colliders
    std::vector<std::uint32_t> poseUsers;  // colliders watching through each slot (0: free)
    std::vector<std::uint32_t> freeSlots;  // slots to reuse
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<ContactEntry> contacts;  // the pairs touching, sorted by key
    PhysicsWorld::Stats stats;
    bool shuttingDown = false;
    // The colliders of a body or below a controller, while they are rebuilt.
    NestedLists<Collider*> members;

    // A collider's transform starts or stops being watched (several colliders may share it).
    std::uint32_t watchPose(Transform& t);
    void unwatchPose(Transform& t);

    // The collider was added, rebuilt or moved: the next step looks at its pairs again.
    void markMoved(ColliderState& s) const { RestingDispatcher::markLook(*s.object, stats.steps + 1); }

    // The collider behind a Bullet object (and a compound child index, for simulated bodies).
    static ColliderState* resolve(const btCollisionObject* obj, int childIndex);
    // Whether two colliders report to each other, and how.
    static bool classify(const ColliderState& x, const ColliderState& y, PairKind& kind);
    static Vec3 velocityOf(const ColliderState& s);

    // The contact lists start with room for this many pairs, so a scene's first crowd of
    // touching pairs does not grow them in a frame (a level's fight keeps about 180).
    static constexpr std::size_t kContactsReserved = 512;
    void reserveContactScratch(std::size_t pairs);

    // Diffs the touching pairs of the last step against the known ones and notifies.
    void collectAndDispatch();
    // Forgets every contact of the collider and tells the parties (the collider is still alive).
    void endContactsOf(ColliderState& s);

private:
    // The steps of collectAndDispatch.
    void gatherTouchingPairs();
    FoundPair& foundSlot(const PairKey& key, bool& fresh);
    void diffWithKnownContacts();
    void deliverExits();
    void deliverEnters();
    void deliverStays();

    // Where the entry of `key` is in `contacts` (looked for at `hint` first), or npos.
    std::size_t findContact(const PairKey& key, std::size_t hint = 0) const;
    void eraseContact(std::size_t index);
    void deliverSide(const PairKey& key, std::size_t hint, ContactPhase phase, bool sideA);
    // False when the side's stay would reach nobody (see ContactNotifier::mayHear).
    static bool mayHearStay(const ContactEntry& e, bool sideA);
    void deliverExit(const ContactEntry& entry);
    // Runs one notification. Contacts ended while it runs (a callback switching a collider
    // off) are told afterwards, so every component hears an object's enter before its exit.
    template <class F>
    void notifying(F&& f);

    int notifyDepth_ = 0;
    std::uint64_t contactsChanges_ = 0;  // entries added or removed, ever
    std::vector<ContactEntry> pendingExits_;
    // Scratch of collectAndDispatch, kept between steps so a steady step allocates nothing:
    // found_[0, foundCount_) are this step's pairs as they were gathered (the slots past it keep
    // their point buffers for later steps), order_ the distinct ones in key order.
    std::vector<FoundPair> found_;
    std::size_t foundCount_ = 0;
    std::vector<FoundOrder> order_;
    std::vector<ContactEvent> exits_;
    NestedLists<ContactEntry> ended_;       // endContactsOf's lists
    NestedLists<ContactEntry> delivering_;  // the pending exits being told
    std::vector<std::size_t> enters_;       // indices into found_
};

btTransform colliderPose(const Collider& c);
btTransform bodyPose(const Transform& t);
// The Bullet shape of s; built in the memory of `old` when that is a shape of the same class.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s,
                                            std::unique_ptr<btCollisionShape> old = {});

}  // namespace detail
}  // namespace eng
