#include "platform/physics/PointerOverColliders.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactNotifier.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace eng {
// To the enabled components of an active object, over a snapshot of its component list; an
// earlier callback may switch the object off or destroy it, which ends the delivery. The
// snapshot's buffer is kept between frames (taken out while in use, so a nested delivery gets
// its own).
template <class F>
void PointerOverColliders::deliver(GameObject* target, const char* hook, F&& call) {
    if (!target || !ContactNotifier::accepts(*target)) return;
    Ref<GameObject> self(target);
    std::vector<Ref<Component>> list = std::move(scratch_);
    list.clear();
    for (const auto& c : target->components())
        if (c.get() != &target->transform()) list.emplace_back(c.get());
    for (auto& r : list) {
        GameObject* go = self.get();
        if (!go || !ContactNotifier::accepts(*go)) break;
        Component* c = r.get();
        if (c && c->enabled()) World::safeCall(*c, hook, [&] { call(*c); });
    }
    list.clear();
    scratch_ = std::move(list);
}

PointerOverColliders::PointerOverColliders() = default;
PointerOverColliders::~PointerOverColliders() = default;

void PointerOverColliders::listen(Component& listener) {
    Runtime* e = Runtime::currentOrNull();
    if (!e) return;
    // The input system first, so this module's step 2 runs after the frame's events are in.
    InputSystem& input = InputSystem::get();
    PointerOverColliders* self = e->module<PointerOverColliders>();
    if (!self) {
        self = &e->moduleOrCreate<PointerOverColliders>();
        input.pointerEvents().join(self->hookOwner_, "PointerOverColliders",
                                   [self](const PointerEvent& ev) { self->onPointerEvent(ev); });
    }
    for (const auto& r : self->listeners_)
        if (r.get() == &listener) return;
    self->listeners_.emplace_back(listener);
}

PointerOverColliders* PointerOverColliders::current() {
    Runtime* e = Runtime::currentOrNull();
    return e ? e->module<PointerOverColliders>() : nullptr;
}

void PointerOverColliders::onShutdown() {
    listeners_.clear();
    hovered_.reset();
    pressed_.reset();
}

void PointerOverColliders::onPointerEvent(const PointerEvent& e) {
    pointerSeen_ = true;
    lastWasMouse_ = e.isMouse();
}

bool PointerOverColliders::anyListener() {
    std::erase_if(listeners_, [](const Ref<Component>& r) { return !r; });
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [](const Ref<Component>& r) { return r->isActiveAndEnabled(); });
}

PointerOverColliders::Pointer PointerOverColliders::readPointer(const InputSystem& input) const {
    Pointer p;
    if (const Finger* f = input.finger(0)) {
        // The mouse's left button or the first finger: a press.
        p.present = true;
        p.position = f->screenPosition;
        p.wentDown = f->down;
        p.wentUp = f->up;
        p.held = !f->up;
        p.pressTakenByUi = f->startedOverUi;
    } else if (pointerSeen_ && lastWasMouse_) {
        // A mouse hovering with the button up. A lifted finger leaves no pointer behind.
        p.present = true;
        p.position = input.mousePosition();
    }
    return p;
}

GameObject* PointerOverColliders::objectUnder(Vec2 screen) {
    Runtime* e = Runtime::currentOrNull();
    Camera* cam = Camera::main();
    // No physics world yet means no collider to hit: do not make one.
    if (!e || !cam || !e->module<PhysicsWorld>()) return nullptr;
    ++raysCast_;
    const Ray ray = cam->screenPointToRay(screen);
    const float reach = cam->farClip() - cam->nearClip();
    auto hit = Physics::raycast(ray, reach, mask_, hitTriggers_);
    return hit && hit->collider ? &hit->collider->gameObject() : nullptr;
}

void PointerOverColliders::onInput() {
    InputSystem* input = InputSystem::current();
    if (!input || !anyListener()) {
        // Nobody listens: forget quietly, so a later listener starts from a clean state.
        hovered_.reset();
        pressed_.reset();
        return;
    }
    const Pointer p = readPointer(*input);
    // UI under the pointer hides the world behind it.
    const bool overUi = p.present && input->isOverUi(p.position);
    Ref<GameObject> hit(p.present && !overUi ? objectUnder(p.position) : nullptr);

    // Hover changes first, so a tap on a new object reads enter, down; then the button; then
    // over, once per frame for whatever is under the pointer now.
    if (hovered_.get() != hit.get()) {
        deliver(hovered_.get(), "onColliderMouseExit", [](Component& c) { c.onColliderMouseExit(); });
        hovered_ = hit;
        deliver(hit.get(), "onColliderMouseEnter", [](Component& c) { c.onColliderMouseEnter(); });
    }
    handlePress(p, hit.get());
    deliver(hit.get(), "onColliderMouseOver", [](Component& c) { c.onColliderMouseOver(); });
}

void PointerOverColliders::handlePress(const Pointer& p, GameObject* hit) {
    if (!p.present) {
        pressed_.reset();
        return;
    }
    if (p.wentDown) {
        pressed_.reset();
        if (!p.pressTakenByUi && hit) {
            pressed_ = hit;
            deliver(hit, "onColliderMouseDown", [](Component& c) { c.onColliderMouseDown(); });
        }
    } else if (p.held) {
        deliver(pressed_.get(), "onColliderMouseDrag", [](Component& c) { c.onColliderMouseDrag(); });
    }
    if (p.wentUp) {
        Ref<GameObject> was = pressed_;
        pressed_.reset();
        deliver(was.get(), "onColliderMouseUp", [](Component& c) { c.onColliderMouseUp(); });
        if (was && was.get() == hit)
            deliver(was.get(), "onColliderMouseUpAsButton",
                    [](Component& c) { c.onColliderMouseUpAsButton(); });
    }
}

}  // namespace eng
