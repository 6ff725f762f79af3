/*
 * Flies one item along a three-knot path and ends the flight by landing it. GetPath lays the knots
 * and MoveSpline starts the item's path animator, in that order; update then measures the item
 * against the last knot on each frame. A landing goes through Despawn, which books a delivery in
 * finish and returns the carrier to the pool. The booking acts on the stack found through
 * GameFlowService.
 */
#include "carry/MoverViaSpline.h"

#include <algorithm>

#include "carry/StackController.h"
#include "core/GameFlowService.h"
#include "platform/pool/ObjectPool.h"
#include "platform/spline/SplineAnimate.h"
#include "platform/spline/SplineContainer.h"
#include "player/PlayerStateMachine.h"

namespace game {
namespace {

// Compared between local positions, so it is in the spline object's units rather than world units.
constexpr float kArrivalDistance = 0.01f;

StackController* stack() {
    GameFlowService* flow = GameFlowService::Instance.get();
    return flow ? flow->StackController.get() : nullptr;
}

// Null when there is no stack; a landed item is then left without a parent.
Transform* stackBase() {
    StackController* s = stack();
    return s ? s->BasePositioin() : nullptr;
}

}  // namespace

// Checks the links once and remembers the result, so update can skip the code that dereferences
// the container and nodes.
void MoverViaSpline::start() {
    const char* missing = nullptr;
    if (!_splineContainer)
        missing = "_splineContainer";
    else if (!_node[0] || !_node[1] || !_node[2])
        missing = "_node";
    if (missing) {
        missingLinks_ = true;
        eng::Log::error("MoverViaSpline on '{}' has no {}; it flies nothing", gameObject().name(), missing);
    }
}

// With isDeactive true, Despawn books and hides the item; with false the item stays on the stack
// base.
void MoverViaSpline::setValues(Transform* topOfcharacter, bool isDeactive) {
    _topOfCharacter = topOfcharacter;
    _isDeactive = isDeactive;
}

// Sets item and target alone; the nodes and knots keep the places of the last GetPath.
void MoverViaSpline::GetPath2(GameObject* obj, const Vec3& target) {
    Object = obj;
    _target = target;
}

void MoverViaSpline::GetPath(GameObject* obj, const Vec3& target) {
    eng::SplineContainer* container = _splineContainer.get();
    if (!obj || !container || !_node[0] || !_node[1] || !_node[2]) return;
    // Carriers are reused, so the last flight's knots would otherwise stay ahead of the new ones.
    container->spline().clear();
    bezierKnot = {};
    const Vec3 item = obj->transform().position();
    // The path rises over its higher end: from y 1 to y 3 the middle knot stands at 3.5.
    const float h = std::max(target.y, item.y);
    Object = obj;
    _target = target;
    // The middle handle: halfway toward the player across, halfway toward the target along.
    float playerX = item.x;
    if (GameFlowService* flow = GameFlowService::Instance.get())
        if (PlayerStateMachine* player = flow->PlayerStateMachine.get())
            playerX = player->TransformPlayer().position().x;
    // The nodes are placed in world space and read back below as local positions for the knots.
    _node[0].get()->setPosition(item);
    _node[1].get()->setPosition(Vec3((item.x + playerX) * 0.5f, h + 0.5f, (target.z + item.z) * 0.5f));
    _node[2].get()->setPosition(target);
    const Quat rotation = obj->transform().rotation();
    for (std::size_t k = 0; k < 3; ++k) {
        bezierKnot[k] = eng::BezierKnot(_node[k].get()->localPosition(), Vec3(0.0f), Vec3(0.0f), rotation);
        container->spline().add(bezierKnot[k]);
    }
}

void MoverViaSpline::MoveSpline(GameObject* obj) {
    if (!obj) return;
    // Set even without an animator, so that update still lands the item at the deadline.
    flying_ = true;
    splinefollower = obj->getComponent<eng::SplineAnimate>();
    eng::SplineAnimate* follower = splinefollower.get();
    float duration = 0.0f;
    if (follower) {
        // The animator's container also marks who flies the item: an earlier carrier sees the
        // change in update and steps aside.
        follower->setContainer(_splineContainer.get());
        follower->restart(false);
        follower->setEnabled(true);
        follower->play();
        duration = follower->duration();
    } else {
        eng::Log::warn("'{}' has no path animator; it lands without flying", obj->name());
    }
    // A duration of 1.2 with a grace of 0.5 ends 1.7 seconds from now; without an animator the
    // grace alone counts.
    deadline_ = eng::Time::timeAsDouble() + static_cast<double>(duration + std::max(0.0f, _landingGrace));
}

// Sets neither flying_ nor the deadline, so the timeout in update does not apply.
void MoverViaSpline::MoveSpline2(GameObject* obj) {
    if (!obj) return;
    splinefollower = obj->getComponent<eng::SplineAnimate>();
    if (eng::SplineAnimate* follower = splinefollower.get()) {
        follower->setContainer(_splineContainer.get());
        follower->setEnabled(true);
    }
}

void MoverViaSpline::update() {
    if (missingLinks_) {
        if (flying_) Despawn();  // no path to fly: book it where it is
        return;
    }
    GameObject* obj = Object.get();
    if (!obj) {
        // The item went away on the way: nothing to land, nothing to book.
        if (flying_) giveBack();
        return;
    }
    Transform* path = &_splineContainer.get()->transform();
    eng::SplineAnimate* follower = splinefollower.get();
    if (flying_ && follower && follower->container() != _splineContainer.get()) {
        // Another carrier flies this item now; hand it to that carrier's path and step aside.
        if (obj->transform().parent() == path)
            obj->transform().setParent(&follower->container()->transform(), true);
        Object.reset();
        giveBack();
        return;
    }
    // The distance below uses local positions, so the item must hang under the spline object
    // first.
    if (obj->transform().parent() != path) obj->transform().setParent(path, true);
    const float d = glm::length(obj->transform().localPosition() - _node[2].get()->localPosition());
    if (d <= kArrivalDistance) {
        obj->transform().setParent(stackBase(), true);
        Despawn();
        return;
    }
    if (flying_ && eng::Time::timeAsDouble() > deadline_) {
        eng::Log::warn("'{}' did not reach the end of its flight in time; landing it there", obj->name());
        if (follower) follower->pause();
        obj->transform().setPosition(_node[2].get()->position());
        obj->transform().setParent(stackBase(), true);
        Despawn();
    }
}

void MoverViaSpline::Despawn() {
    GameObject* obj = Object.get();
    if (obj) {
        obj->transform().setParent(stackBase(), true);
        if (eng::SplineAnimate* follower = splinefollower.get()) follower->setEnabled(false);
        if (_isDeactive) finish();
    }
    Object.reset();
    giveBack();
}

// A delivery's arrival: booked on the stack, the item hidden and let go.
void MoverViaSpline::finish() {
    GameObject* obj = Object.get();
    if (StackController* s = stack()) {
        // The saved counts change first, so listeners raised from ADDCOINT read them already
        // updated.
        s->DecreaseCollectedAndSave(obj);
        s->ADDCOINT(obj);
    }
    obj->setActive(false);
    obj->transform().setParent(nullptr, true);
    // Comes last, because the item may go back to the pool here.
    if (StackController* s = stack()) s->Release(obj);
}

void MoverViaSpline::giveBack() {
    flying_ = false;
    splinefollower.reset();
    eng::ObjectPool::current().giveBack(&gameObject());
}

}  // namespace game
