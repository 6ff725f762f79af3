/*
 * Mirrors scene colliders and rigidbodies into a Bullet world, steps it and writes the results
 * back to their transforms. A fixed step pulls hand-made transform changes into Bullet, simulates,
 * copies the poses of awake bodies out, then dispatches contacts. Registered colliders occupy one
 * index across the parallel arrays colliders, sync and syncSlot, so these must grow, shrink and
 * swap together. A collider's Bullet side is either its own collision object or a child in a
 * dynamic body's compound, never both. Changes of body, scale or hierarchy go through
 * rebuildCollider, which detaches the old Bullet side before it builds the new one.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <typeinfo>

#include "platform/base/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsInternals.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace detail {
namespace {

// Every object is in group 1 and collides with everything: who meets whom is decided by
// PairFilter, which replaces Bullet's group test.
constexpr int kGroup = 1;
constexpr int kMask = -1;

// What the pair test needs to know about one side. A null body means the collider has no Rigidbody
// or CharacterController above it, so it counts as static.
struct FilterInfo {
    const void* body = nullptr;
    bool dynamic = false;
    bool trigger = false;
};

// The user index tells which type the user pointer has, so it must be checked before the cast. Any
// other index gives false, and PairFilter then refuses the pair.
bool filterInfo(const btBroadphaseProxy* p, FilterInfo& out) {
    auto* obj = static_cast<const btCollisionObject*>(p->m_clientObject);
    if (!obj) return false;
    if (obj->getUserIndex() == kColliderObject) {
        auto* s = static_cast<const ColliderState*>(obj->getUserPointer());
        out = {s->body, s->kind == BodyKind::Dynamic, s->trigger};
        return true;
    }
    if (obj->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyState*>(obj->getUserPointer());
        // The answer is fixed because rebuildCollider puts only non-trigger colliders of dynamic
        // bodies into a compound; a body's triggers arrive as collider objects instead.
        out = {b->rb, true, false};
        return true;
    }
    return false;
}

// Compares bits, not values: 0.0 and -0.0 count as different, which costs one needless sync, while
// a NaN with unchanged bits counts as equal.
bool sameMatrix(const Mat4& a, const Mat4& b) {
    return std::memcmp(&a, &b, sizeof(Mat4)) == 0;
}

// Bullet's damping multiplies velocity by (1 - d) each second; drag here is a rate per second.
float dampingFromDrag(float drag) {
    // Drag 1 gives 1 - e^-1, about 0.63, so about 0.37 of the speed is left after one second.
    // Negative drag acts as 0.
    return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 1.0f);
}

}  // namespace

// Runs before any shape test, so a pair refused here yields no contacts at all. A kinematic
// platform against static ground is refused unless one of them is a trigger. WorldImpl::classify
// applies the same rules to collider records, so the two must change together.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    FilterInfo a, b;
    if (!filterInfo(p0, a) || !filterInfo(p1, b)) return false;
    if (!a.body && !b.body) return false;  // static areas never meet each other
    if (a.body == b.body) return false;    // nor do the parts of one body
    return a.trigger || b.trigger || a.dynamic || b.dynamic;
}

// A pair is skipped only when both sides are inactive and looks() is false for both. That
// exception lets a collider which was added or moved while asleep still find what it overlaps.
bool RestingDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a->isActive() && !b->isActive() && !looks(*a) && !looks(*b)) return false;
    return a->checkCollideWith(b) && b->checkCollideWith(a);
}

WorldImpl::WorldImpl() {
    // Bullet's world keeps raw pointers to these parts, so they are built first and must outlive
    // it.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<RestingDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static colliders only get their bounds refreshed when their transform moves.
    world->setForceUpdateAllAabbs(false);
    reserveContactScratch(kContactsReserved);
}

WorldImpl::~WorldImpl() {
    // Objects leave the world before the world goes, and the world before the objects.
    for (auto& s : colliders)
        if (s->object) world->removeCollisionObject(s->object.get());
    for (auto& b : bodies)
        if (b->body && b->body->isInWorld()) world->removeRigidBody(b->body.get());
    // Reset by hand because the world's destructor may still use the broadphase and dispatcher,
    // whatever order the members are destroyed in.
    world.reset();
}

// Gives the transform a slot in poseFlags, shared by all colliders on that transform and counted
// in poseUsers. With two colliders on one object, the first call takes a slot with count 1 and the
// second returns the same slot with count 2. Each call needs one matching unwatchPose.
std::uint32_t WorldImpl::watchPose(Transform& t) {
    if (t.poseWatchedBy(&poseFlags)) {
        ++poseUsers[t.poseSlot()];
        return t.poseSlot();
    }
    std::uint32_t slot = 0;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(poseFlags.size());
        poseFlags.push_back(0);
        poseUsers.push_back(0);
    }
    poseUsers[slot] = 1;
    // The transform is handed the vector and an index rather than a pointer to its flag, since a
    // later push_back may move the storage.
    t.watchPose(&poseFlags, slot);
    return slot;
}

// The transform must be watched. Its slot is freed only when the last collider on it lets go.
void WorldImpl::unwatchPose(Transform& t) {
    const std::uint32_t slot = t.poseSlot();
    if (--poseUsers[slot] > 0) return;
    t.unwatchPose();
    // Cleared so the slot's next transform does not inherit a change flagged by this one.
    poseFlags[slot] = 0;
    freeSlots.push_back(slot);
}

// Turns a Bullet object, plus the child index of a contact, into the collider's record. Returns
// null for an unknown object or an index outside the children.
ColliderState* WorldImpl::resolve(const btCollisionObject* obj, int childIndex) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kColliderObject) return static_cast<ColliderState*>(obj->getUserPointer());
    if (obj->getUserIndex() == kBodyObject) {
        auto* b = static_cast<BodyState*>(obj->getUserPointer());
        // A direct body uses its only child's shape itself, so Bullet has no compound child to
        // index and childIndex is ignored.
        if (b->direct) return b->children.empty() ? nullptr : b->children.front();
        if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return nullptr;
        // Valid because rebuildCompound adds child shapes in the order of children, so both lists
        // share their indices.
        return b->children[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

// Writes kind only when it returns true. The trigger test comes first, so a trigger against a
// dynamic body is a Trigger pair, not a Collision.
bool WorldImpl::classify(const ColliderState& x, const ColliderState& y, PairKind& kind) {
    if (!x.body && !y.body) return false;
    if (x.body == y.body) return false;
    if (x.trigger || y.trigger) {
        kind = PairKind::Trigger;
        return true;
    }
    if (x.kind == BodyKind::Dynamic || y.kind == BodyKind::Dynamic) {
        kind = PairKind::Collision;
        return true;
    }
    return false;
}

Vec3 WorldImpl::velocityOf(const ColliderState& s) {
    switch (s.kind) {
        case BodyKind::Dynamic:
            // The velocity saved just before stepSimulation, so contacts can be judged by the
            // speed of approach rather than by what the solver left. A trigger on a dynamic body
            // has no compound and falls through to the body's current velocity.
            if (s.compound) return s.compound->preStepVelocity;
            return s.body ? static_cast<const Rigidbody*>(s.body)->velocity() : Vec3(0.0f);
        case BodyKind::Controller:
            return static_cast<const CharacterController*>(s.body)->velocity();
        default:
            return Vec3(0.0f);
    }
}

// Carries no scale: rebuildCollider bakes the scale into the shape, because a btTransform holds
// only rotation and origin.
btTransform colliderPose(const Collider& c) {
    return btTransform(toBt(c.worldRotation()), toBt(c.worldCenter()));
}

// Bullet takes a body's origin as its centre of mass, so the mass centre sits at the transform's
// position, wherever the colliders are.
btTransform bodyPose(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

namespace {

// A T made in old's memory when old is a T (its class exactly), else a new one.
template <class T, class... Args>
std::unique_ptr<btCollisionShape> shapeIn(std::unique_ptr<btCollisionShape>& old, Args... args) {
    // The exact type guarantees that the old block has the right size and alignment. A
    // dynamic_cast would also accept btCapsuleShapeX as a btCapsuleShape.
    if (const btCollisionShape* was = old.get(); was && typeid(*was) == typeid(T)) {
        btCollisionShape* p = old.release();
        // The destructor is virtual, so the whole old shape is torn down while its memory stays
        // allocated for the placement new below. The arguments were taken by value and cannot
        // refer into the destroyed shape.
        p->~btCollisionShape();
        return std::unique_ptr<btCollisionShape>(::new (static_cast<void*>(p)) T(args...));
    }
    return std::make_unique<T>(args...);
}

}  // namespace

// Takes ownership of old, which may be null. If its class does not fit the new kind, it is
// destroyed on return.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& s, std::unique_ptr<btCollisionShape> old) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // No collision margin: Bullet would round the box's edges by it, and a character
            // sliding along a row of boxes would then meet tilted normals at every seam.
            auto box = shapeIn<btBoxShape>(old, toBt(s.size * 0.5f));
            box->setMargin(0.0f);
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return shapeIn<btSphereShape>(old, s.radius);
        case ColliderShape::Kind::Capsule: {
            // Bullet's capsule height leaves out the two caps: height 2 with radius 0.5 gives a
            // cylinder of 1. Height 0.8 with the same radius would give -0.2, so it is held at 0
            // and the capsule becomes a sphere.
            float cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
            if (s.axis == 0) return shapeIn<btCapsuleShapeX>(old, s.radius, cylinder);
            if (s.axis == 2) return shapeIn<btCapsuleShapeZ>(old, s.radius, cylinder);
            return shapeIn<btCapsuleShape>(old, s.radius, cylinder);
        }
    }
    return shapeIn<btSphereShape>(old, s.radius);
}

}  // namespace detail

using namespace detail;

namespace {

// Compares the transforms from the collider up to the root with those lookupBody recorded. The
// final size test catches a chain that got shorter: with three recorded and two still matching, i
// ends at 2, not 3.
bool chainChanged(const ColliderState& s) {
    std::size_t i = 0;
    for (const Transform* t = &s.collider->transform(); t; t = t->parent(), ++i)
        if (i >= s.chain.size() || s.chain[i] != t) return true;
    return i != s.chain.size();
}

// Copies the Rigidbody's settings to Bullet. It can be called again at any time, but needs a
// non-null b.body whose collision shape is already set, since inertia and sweep size come from
// that shape.
void setPropertiesOf(BodyState& b, btDiscreteDynamicsWorld& world) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Bullet treats zero mass as a static body, so a dynamic one keeps a small positive mass.
    float mass = std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    btCollisionShape* shape = body.getCollisionShape();
    // Without children there is no extent to derive inertia from, so a nominal one is used: mass 2
    // gives 0.2 on each axis. Zero inertia would keep the body from turning.
    if (!b.children.empty())
        shape->calculateLocalInertia(mass, inertia);
    else
        inertia = btVector3(1.0f, 1.0f, 1.0f) * (0.1f * mass);
    body.setMassProps(mass, inertia);
    // setMassProps changes only the local inertia; this brings the world-space tensor up to date
    // with it.
    body.updateInertiaTensor();
    body.setDamping(dampingFromDrag(rb.drag()), dampingFromDrag(rb.angularDrag()));
    body.setAngularFactor(rb.freezeRotation() ? 0.0f : 1.0f);
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        // Without this flag Bullet would put the world's gravity back when the body is added or
        // the world's gravity changes.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // Small fast bodies (a thrown item) would otherwise tunnel through thin ground.
    if (!b.children.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // A single box of 0.2 x 0.1 x 0.4 has half extents 0.1, 0.05 and 0.2. The body is then
        // swept once it moves more than 0.05 in a step, with a sphere of radius 0.045. The floor
        // of 0.01 keeps the threshold above zero, which would turn the sweep off.
        float smallest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(smallest * 0.9f);
    }
}

// Builds the body's compound shape from its children and puts the body (back) in the world.
void rebuildCompound(BodyState& b, btDiscreteDynamicsWorld& world) {
    // A kinematic Rigidbody has no Bullet body, hence nothing to build.
    if (!b.body) return;
    // The body leaves the world while its shape changes, so Bullet drops the pairs and bounds made
    // for the old shape.
    if (b.body->isInWorld()) world.removeRigidBody(b.body.get());
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    btTransform inv = bodyPose(b.rb->transform()).inverse();
    for (ColliderState* c : b.children) {
        // Child poses are relative to the body. The stored copy is what syncTransforms compares
        // against to tell a shifted child from a moved body.
        c->childPose = inv * colliderPose(*c->collider);
        compound->addChildShape(c->childPose, c->btShape.get());
    }
    // A lone convex child on the body's origin (within 1e-6) and unrotated can be the body's shape
    // itself, without the compound layer. The absolute value is needed because q and -q are the
    // same rotation.
    b.direct = b.children.size() == 1 && b.children.front()->childPose.getOrigin().length2() < 1e-12f &&
               std::fabs(b.children.front()->childPose.getRotation().getW()) > 1.0f - 1e-6f &&
               b.children.front()->btShape->isConvex();
    // Must come before b.compound is replaced, which frees the old compound that the body may
    // still point to.
    b.body->setCollisionShape(b.direct ? b.children.front()->btShape.get() : compound.get());
    b.compound = std::move(compound);
    setPropertiesOf(b, world);
    world.addRigidBody(b.body.get(), kGroup, kMask);
    setPropertiesOf(b, world);  // adding resets the gravity to the world's
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the module (never in a normal shutdown) forget it.
    for (auto& s : impl_->colliders) {
        // With a null state_, later calls to removeCollider or rebuildCollider return at once
        // instead of reaching into the destroyed world.
        s->collider->state_ = nullptr;
        s->collider->world_ = nullptr;
        s->collider->transform().unwatchPose();
    }
    for (auto& b : impl_->bodies) {
        b->rb->state_ = nullptr;
        b->rb->world_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::current() {
    return Runtime::current().moduleOrCreate<PhysicsWorld>();
}

const PhysicsWorld::Stats& PhysicsWorld::stats() const {
    return impl_->stats;
}

Vec3 PhysicsWorld::gravity() const {
    return toVec(impl_->world->getGravity());
}

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->world->setGravity(toBt(g));
    // Bullet passes a new gravity only to active bodies, so sleeping ones are set here and woken
    // to respond to it.
    for (auto& b : impl_->bodies)
        if (b->body && b->rb->useGravity()) {
            b->body->setGravity(toBt(g));
            b->body->activate(true);
        }
}

void PhysicsWorld::onShutdown() {
    impl_->shuttingDown = true;
}

// ---- colliders ----------------------------------------------------------------------------

namespace {

// Finds the collider's body (nearest Rigidbody or CharacterController up the hierarchy that is
// in this world) and records the ancestor chain, so a reparenting is noticed later.
void lookupBody(ColliderState& s) {
    s.chain.clear();
    s.body = nullptr;
    s.kind = BodyKind::None;
    for (const Transform* t = &s.collider->transform(); t; t = t->parent()) {
        s.chain.push_back(t);
        // The walk goes on to the root after the body is found, so that a reparenting above the
        // body is noticed as well.
        if (s.body) continue;
        const Component* controller = nullptr;
        for (const auto& comp : t->gameObject().components()) {
            if (auto* rb = comp->as<Rigidbody>()) {
                if (rb->isRegistered()) {
                    s.body = rb;
                    s.kind = rb->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
                    break;
                }
            } else if (!controller) {
                // Only remembered for now: a registered Rigidbody later in the same component list
                // takes precedence. Nearness still wins over type, so a controller on this object
                // beats a Rigidbody on its parent.
                if (auto* cc = comp->as<CharacterController>(); cc && cc->isRegistered()) controller = cc;
            }
        }
        if (!s.body && controller) {
            s.body = controller;
            s.kind = BodyKind::Controller;
        }
    }
}

}  // namespace

// Adding a registered collider again does nothing. The record and its entries in the parallel
// arrays must be in place before rebuildCollider runs, which indexes sync by s.index.
void PhysicsWorld::addCollider(Collider& c) {
    if (c.state_) return;
    std::unique_ptr<ColliderState> owned;
    if (!impl_->spareColliders.empty()) {
        owned = std::move(impl_->spareColliders.back());
        impl_->spareColliders.pop_back();
    } else {
        owned = std::make_unique<ColliderState>();
    }
    ColliderState& s = *owned;
    s.collider = &c;
    s.owner = &c.gameObject();
    s.id = c.instanceId();
    s.index = impl_->colliders.size();
    c.state_ = &s;
    c.world_ = this;
    impl_->colliders.push_back(std::move(owned));
    // The zero matrix is a placeholder that rebuildCollider overwrites with the real one.
    impl_->sync.push_back(SyncEntry{&c.transform(), Mat4(0.0f)});
    impl_->syncSlot.push_back(impl_->watchPose(c.transform()));
    impl_->stats.colliders = static_cast<int>(impl_->colliders.size());

    // Build the Bullet side.
    rebuildCollider(c);

    // A controller is a body: colliders below it now belong to it.
    if (c.as<CharacterController>()) {
        std::vector<Collider*>& below = impl_->members.acquire();
        c.gameObject().getComponentsInChildren<Collider>(below, true);
        for (Collider* other : below)
            if (other != &c && other->state_ && other->world_ == this) rebuildCollider(*other);
        impl_->members.release(below);
    }
}

namespace {

// Takes the collider out of Bullet's world; its shape and object are kept for its next build.
void detachFromBullet(ColliderState& s, WorldImpl& w) {
    if (s.object) {
        w.world->removeCollisionObject(s.object.get());
        s.spareObject = std::move(s.object);
    }
    // The compound holds a raw pointer to this collider's shape, so it is rebuilt without the
    // child before the shape is set aside for reuse.
    if (BodyState* b = s.compound) {
        s.compound = nullptr;
        std::erase(b->children, &s);
        rebuildCompound(*b, *w.world);
    }
    if (s.btShape) s.spareShape = std::move(s.btShape);
}

// A fresh Bullet object, in the memory of the collider's last one when it has one.
std::unique_ptr<btCollisionObject> freshObject(ColliderState& s) {
    if (!s.spareObject) return std::make_unique<btCollisionObject>();
    btCollisionObject* o = s.spareObject.release();
    // The object has already left Bullet's world in detachFromBullet. Destroying and constructing
    // it in place resets its flags, activation state and broadphase handle without a new
    // allocation.
    o->~btCollisionObject();
    return std::unique_ptr<btCollisionObject>(::new (static_cast<void*>(o)) btCollisionObject());
}

// A removed collider's record, cleared for the next collider: every field as a new record has
// it, but for its chain's memory and its spare Bullet shape and object.
void keepSpare(std::unique_ptr<ColliderState> s, WorldImpl& w) {
    // Assigning from a default record also resets fields added to ColliderState later, so only
    // what should be kept has to be named here.
    ColliderState cleared;
    cleared.chain = std::move(s->chain);
    cleared.chain.clear();
    cleared.spareShape = std::move(s->spareShape);
    cleared.spareObject = std::move(s->spareObject);
    *s = std::move(cleared);
    w.spareColliders.push_back(std::move(s));
}

}  // namespace

// Builds the collider's Bullet side from its present state and is safe to repeat. It leaves the
// registry's size and indices alone, which the loops that call it rely on.
void PhysicsWorld::rebuildCollider(Collider& c) {
    ColliderState* sp = c.state_;
    if (!sp) return;
    ColliderState& s = *sp;
    WorldImpl& w = *impl_;
    detachFromBullet(s, w);

    Transform& t = c.transform();
    // Records the matrix this build uses, so the next sync does not take it for a change.
    w.sync[s.index] = SyncEntry{&t, t.localToWorldMatrix()};
    s.trigger = c.isTrigger();
    lookupBody(s);
    s.shape = c.localShape().scaledBy(t.lossyScale());
    s.btShape = makeShape(s.shape, std::move(s.spareShape));
    s.btShape->setUserPointer(&s);

    // A trigger on a dynamic body gets its own object instead, because the no-response flag
    // belongs to a whole Bullet object and would disable the body's solid children too.
    if (s.kind == BodyKind::Dynamic && !s.trigger) {
        auto* rb = static_cast<const Rigidbody*>(s.body);
        BodyState* b = rb->state_;
        // Children stay sorted by id, so their order does not depend on the order of registration:
        // with ids 3 and 9 present, id 5 goes in at index 1.
        auto at = std::lower_bound(b->children.begin(), b->children.end(), s.id,
                                   [](const ColliderState* x, std::uint64_t id) { return x->id < id; });
        b->children.insert(at, &s);
        s.compound = b;
        rebuildCompound(*b, *w.world);
        return;
    }

    s.object = freshObject(s);
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.btShape.get());
    o.setUserPointer(&s);
    o.setUserIndex(kColliderObject);
    // Colliders owned by a body are kinematic to Bullet because their transforms move them. This
    // includes the triggers of dynamic bodies, which follow through syncTransforms.
    int flags = s.kind == BodyKind::None ? btCollisionObject::CF_STATIC_OBJECT
                                         : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setWorldTransform(colliderPose(c));
    w.world->addCollisionObject(&o, kGroup, kMask);
    // Asleep (see RestingDispatcher): Bullet skips its bounds and the pairs of two sleepers; its
    // first step looks at its pairs, so it meets what it overlaps.
    o.forceActivationState(ISLAND_SLEEPING);
    w.markMoved(s);
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderState* sp = c.state_;
    if (!sp || c.world_ != this) return;
    WorldImpl& w = *impl_;
    detachFromBullet(*sp, w);
    // Leave the registry before anyone hears about it, so calls made from the exit
    // notifications see a consistent world.
    c.state_ = nullptr;
    c.world_ = nullptr;
    // Taking ownership here keeps the record, and sp with it, alive until the contacts have been
    // ended below.
    std::unique_ptr<ColliderState> owned = std::move(w.colliders[sp->index]);
    w.unwatchPose(c.transform());
    // Fills the gap with the last entry: removing index 1 of 4 moves entry 3 to slot 1 and
    // corrects its stored index. The last entry itself needs no move.
    if (sp->index + 1 != w.colliders.size()) {
        w.colliders[sp->index] = std::move(w.colliders.back());
        w.colliders[sp->index]->index = sp->index;
        w.sync[sp->index] = w.sync.back();
        w.syncSlot[sp->index] = w.syncSlot.back();
    }
    w.colliders.pop_back();
    w.sync.pop_back();
    w.syncSlot.pop_back();
    w.stats.colliders = static_cast<int>(w.colliders.size());

    if (c.as<CharacterController>()) {
        std::vector<Collider*>& members = w.members.acquire();
        // Colliders that belonged to this controller look for another body above them, or become
        // static.
        for (auto& s : w.colliders)
            if (s->body == &c) members.push_back(s->collider);
        for (Collider* m : members)
            rebuildCollider(*m);
        w.members.release(members);
    }
    // Runs once the registry is whole again. The record joins the spares only afterwards, so a
    // collider added during the notifications cannot be given it while it is still in use.
    w.endContactsOf(*owned);
    keepSpare(std::move(owned), w);
}

// ---- bodies -------------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.state_) return;
    WorldImpl& w = *impl_;
    auto owned = std::make_unique<BodyState>();
    BodyState& b = *owned;
    b.rb = &rb;
    b.matrix = rb.transform().localToWorldMatrix();
    // Set before the colliders below are rebuilt, since rebuildCollider reaches the compound
    // through rb.state_.
    rb.state_ = &b;
    rb.world_ = this;
    w.bodies.push_back(std::move(owned));
    w.stats.bodies = static_cast<int>(w.bodies.size());

    if (!rb.isKinematic()) {
        // Bullet needs a shape to construct a body, so it starts with an empty compound that the
        // rebuilds below replace. There is no motion state: onFixedStep copies the poses itself.
        b.compound = std::make_unique<btCompoundShape>(true, 0);
        btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass(), 1e-4f), nullptr, b.compound.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyObject);
        b.body->setWorldTransform(bodyPose(rb.transform()));
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        rebuildCompound(b, *w.world);
        // Restores the velocity that removeBody stored, so rebuildBody does not bring a moving
        // body to rest.
        b.body->setLinearVelocity(toBt(rb.velocity_));
        b.body->setAngularVelocity(toBt(rb.angularVelocity_));
    }
    std::vector<Collider*>& below = w.members.acquire();
    rb.gameObject().getComponentsInChildren<Collider>(below, true);
    // Includes colliders under a nearer body further down; lookupBody lets those keep their nearer
    // owner.
    for (Collider* c : below)
        if (c->state_ && c->world_ == this) rebuildCollider(*c);
    w.members.release(below);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyState* bp = rb.state_;
    if (!bp || rb.world_ != this) return;
    WorldImpl& w = *impl_;
    if (bp->body) {
        rb.velocity_ = toVec(bp->body->getLinearVelocity());
        rb.angularVelocity_ = toVec(bp->body->getAngularVelocity());
    }
    rb.state_ = nullptr;
    rb.world_ = nullptr;
    // Members are found by their recorded body, which still names this one, and each rebuild then
    // picks a new owner. The BodyState must live through this, because detaching a child still
    // edits its compound.
    std::vector<Collider*>& members = w.members.acquire();
    for (auto& s : w.colliders)
        if (s->body == &rb) members.push_back(s->collider);
    for (Collider* m : members)
        rebuildCollider(*m);
    w.members.release(members);
    // Comes after the rebuilds because each child taken out calls rebuildCompound, which puts the
    // body back in the world.
    if (bp->body && bp->body->isInWorld()) w.world->removeRigidBody(bp->body.get());
    std::erase_if(w.bodies, [bp](const std::unique_ptr<BodyState>& x) { return x.get() == bp; });
    w.stats.bodies = static_cast<int>(w.bodies.size());
}

void PhysicsWorld::rebuildBody(Rigidbody& rb) {
    BodyState* b = rb.state_;
    if (!b || rb.world_ != this) return;
    // True when the Bullet body's presence already matches the kinematic setting, so refreshed
    // properties are enough. Otherwise the body is removed and added again, which creates or drops
    // the Bullet body and reassigns the colliders.
    if (rb.isKinematic() == (b->body == nullptr)) {
        if (b->body) {
            setPropertiesOf(*b, *impl_->world);
            b->body->activate(true);
        }
        return;
    }
    removeBody(rb);
    addBody(rb);
}

// ---- stepping -----------------------------------------------------------------------------

void PhysicsWorld::syncTransforms() {
    WorldImpl& w = *impl_;
    int synced = 0;
    // Rebuilding never adds or removes registry entries, so plain indexing is safe. A collider
    // whose transform has not flagged a change since the last sync has the pose it had then.
    const std::size_t n = w.sync.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!w.poseFlags[w.syncSlot[i]]) continue;
        SyncEntry& e = w.sync[i];
        const Mat4& m = e.transform->localToWorldMatrix();
        // A flag says only that the transform may have changed; one moved and put back ends here.
        if (sameMatrix(m, e.matrix)) continue;
        ++synced;
        e.matrix = m;
        ColliderState& s = *w.colliders[i];
        Collider& c = *s.collider;
        // A new parent can mean a new body, and a new scale needs a new shape, so neither can be
        // handled by moving the existing object.
        if (chainChanged(s) || !(c.localShape().scaledBy(c.transform().lossyScale()) == s.shape)) {
            rebuildCollider(c);
            continue;
        }
        if (s.object) {
            s.object->setWorldTransform(colliderPose(c));
            w.markMoved(s);
            // Needed by hand because these objects sleep and the world does not refresh the bounds
            // of inactive objects by itself.
            w.world->updateSingleAabb(s.object.get());
        } else if (BodyState* b = s.compound) {
            // When the whole body moves, its children's world matrices change but this relative
            // pose does not. The tolerances below absorb rounding, so ordinary motion does not
            // touch the compound.
            btTransform rel = bodyPose(b->rb->transform()).inverse() * colliderPose(c);
            bool same = rel.getOrigin().distance2(s.childPose.getOrigin()) < 1e-10f &&
                        rel.getRotation().dot(s.childPose.getRotation()) > 1.0f - 1e-7f;
            if (!same && b->direct) {
                rebuildCompound(*b, *w.world);  // no longer sitting on the body's origin
            } else if (!same) {
                auto at = std::find(b->children.begin(), b->children.end(), &s);
                s.childPose = rel;
                b->compound->updateChildTransform(static_cast<int>(at - b->children.begin()), rel);
            }
        }
    }
    // Every flagged transform was read above, so its matrix is fresh and its next change flags
    // it again (nothing here moves a transform).
    std::fill(w.poseFlags.begin(), w.poseFlags.end(), std::uint8_t{0});
    for (auto& bp : w.bodies) {
        BodyState& b = *bp;
        if (!b.body) continue;
        const Mat4& m = b.rb->transform().localToWorldMatrix();
        // b.matrix is what the last step wrote, or the pose at registration, so a difference means
        // something other than the simulation moved the transform.
        if (sameMatrix(m, b.matrix)) continue;
        // Moved by hand since the last step: the body jumps there, keeping its velocity.
        b.matrix = m;
        b.body->setWorldTransform(bodyPose(b.rb->transform()));
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        b.body->activate(true);
        w.world->updateSingleAabb(b.body.get());
    }
    w.stats.posesSynced = synced;
}

void PhysicsWorld::onFixedStep(float dt) {
    WorldImpl& w = *impl_;
    syncTransforms();
    // Read before the step because the solver changes velocities while it resolves contacts;
    // velocityOf hands these values out.
    for (auto& b : w.bodies)
        if (b->body) b->preStepVelocity = toVec(b->body->getLinearVelocity());
    const auto bulletStart = std::chrono::steady_clock::now();
    w.dispatcher->step = w.stats.steps + 1;
    // With zero substeps Bullet advances by exactly dt, once, and does not accumulate or split
    // time. The caller must therefore pass a fixed dt.
    w.world->stepSimulation(dt, 0);
    w.stats.bulletMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bulletStart).count();
    for (auto& bp : w.bodies) {
        BodyState& b = *bp;
        // Inactive bodies have not moved, and writing their transforms would only flag changes for
        // the next sync.
        if (!b.body || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        Transform& t = b.rb->transform();
        t.setPosition(toVec(pose.getOrigin()));
        t.setRotation(toQuat(pose.getRotation()));
        // Read back after both writes, so the next syncTransforms does not mistake the
        // simulation's own motion for a move by hand and wake the body.
        b.matrix = t.localToWorldMatrix();
    }
    ++w.stats.steps;
    // Last, so contact callbacks see transforms and the step count as they stand after the step.
    w.collectAndDispatch();
}

}  // namespace eng
