/*
 * Turns one contact event on an object into calls of the matching hook on its components. The four
 * public senders differ only in the hook name, the tracking bit and the call they hand to deliver,
 * which filters the components, takes the snapshot and runs the loop. The mark that deliver leaves
 * on an object without listeners is what mayHear reads later, so asking first can spare a 3D
 * caller a delivery that reaches nobody.
 */
#include "platform/physics/ContactNotifier.h"

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefSnapshot.h"
#include "platform/scene/World.h"

namespace eng {
namespace {

// The snapshot shares one kept stack with the deliveries a callback may set off (a collider it
// disables sends its exits at once), so a steady physics step delivers without allocating.
// Components whose class does not override the hook (found out on the first call) are left out.
// When none is left the object is marked, and later deliveries of the hook stop at the object.
template <class F>
void deliver(GameObject& target, const char* hook, Component::HookBit bit, F&& call) {
    // A zero bit stands for an untracked hook, so the mark is consulted only for a nonzero one.
    if (!ContactNotifier::accepts(target) || (bit && target.hookSilent(bit))) return;
    RefSnapshot<Component> list;
    // The transform is left out, so an object holding nothing else gives an empty list. The list
    // is filled before the first call, so a component added by a callback waits for a later
    // delivery.
    for (const auto& c : target.components())
        if (c.get() != &target.transform() && !c->hookUnused(bit)) list.add(c.get());
    // Only a full pass that found no candidate sets the mark; a single component that may still
    // override the hook keeps the object open.
    if (list.size() == 0) {
        if (bit) target.markHookSilent(bit);
        return;
    }
    Ref<GameObject> self(target);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An earlier callback may have switched the object off or destroyed it.
        GameObject* go = self.get();
        // Leaving here also drops the calls still due: if the first of three listeners deactivates
        // the object, the second and third hear nothing.
        if (!go || !ContactNotifier::accepts(*go)) return;
        // An entry that reads null is skipped and the rest still get their call.
        if (Component* c = list[i]) World::safeCall(*c, hook, [&] { call(*c); });
    }
}

// One mapping from phase to value serves both the bits and the names, so Stay picks the stay bit
// and the stay name alike.
template <class T>
T pick(ContactPhase p, T enter, T stay, T exit) {
    switch (p) {
        case ContactPhase::Enter:
            return enter;
        case ContactPhase::Stay:
            return stay;
        case ContactPhase::Exit:
            return exit;
    }
    // Reached only by a value outside the three enumerators, which then counts as Enter.
    return enter;
}
// Used by both trigger and mayHear, so the question and the delivery look at the same mark.
Component::HookBit triggerBit(ContactPhase p) {
    return pick(p, Component::kHookTriggerEnter, Component::kHookTriggerStay, Component::kHookTriggerExit);
}
Component::HookBit collisionBit(ContactPhase p) {
    return pick(p, Component::kHookCollisionEnter, Component::kHookCollisionStay,
                Component::kHookCollisionExit);
}
const char* name(ContactPhase p, const char* enter, const char* stay, const char* exit) {
    return pick(p, enter, stay, exit);
}
// The 2D hooks are not tracked: every component gets them.
constexpr auto kAlways = static_cast<Component::HookBit>(0);

}  // namespace

bool ContactNotifier::accepts(const GameObject& target) {
    return target.alive() && target.activeInHierarchy() && !target.isBeingDestroyed();
}

// True promises no call: the mark appears only once a delivery has found nobody, so an object not
// yet tried answers true as long as it accepts notifications.
bool ContactNotifier::mayHear(const GameObject& target, ContactPhase phase, bool trigger) {
    return !target.hookSilent(trigger ? triggerBit(phase) : collisionBit(phase)) && accepts(target);
}

// Name, bit and switch must follow the same phase; otherwise deliver would filter components by
// one hook and call another.
void ContactNotifier::trigger(GameObject& target, ContactPhase phase, Collider& other) {
    deliver(target, name(phase, "onTriggerEnter", "onTriggerStay", "onTriggerExit"), triggerBit(phase),
            [&](Component& c) {
                switch (phase) {
                    case ContactPhase::Enter:
                        c.onTriggerEnter(other);
                        break;
                    case ContactPhase::Stay:
                        c.onTriggerStay(other);
                        break;
                    case ContactPhase::Exit:
                        c.onTriggerExit(other);
                        break;
                }
            });
}

// The lambda captures by reference, which works because deliver makes all its calls before it
// returns and does not keep the lambda.
void ContactNotifier::collision(GameObject& target, ContactPhase phase, Collision& collision) {
    deliver(target, name(phase, "onCollisionEnter", "onCollisionStay", "onCollisionExit"),
            collisionBit(phase), [&](Component& c) {
                switch (phase) {
                    case ContactPhase::Enter:
                        c.onCollisionEnter(collision);
                        break;
                    case ContactPhase::Stay:
                        c.onCollisionStay(collision);
                        break;
                    case ContactPhase::Exit:
                        c.onCollisionExit(collision);
                        break;
                }
            });
}

// With kAlways, deliver neither reads nor sets a silent mark, so each accepted 2D delivery walks
// the component list again.
void ContactNotifier::trigger2D(GameObject& target, ContactPhase phase, Collider2D& other) {
    deliver(target, name(phase, "onTriggerEnter2D", "onTriggerStay2D", "onTriggerExit2D"), kAlways,
            [&](Component& c) {
                switch (phase) {
                    case ContactPhase::Enter:
                        c.onTriggerEnter2D(other);
                        break;
                    case ContactPhase::Stay:
                        c.onTriggerStay2D(other);
                        break;
                    case ContactPhase::Exit:
                        c.onTriggerExit2D(other);
                        break;
                }
            });
}

void ContactNotifier::collision2D(GameObject& target, ContactPhase phase, Collision2D& collision) {
    deliver(target, name(phase, "onCollisionEnter2D", "onCollisionStay2D", "onCollisionExit2D"), kAlways,
            [&](Component& c) {
                switch (phase) {
                    case ContactPhase::Enter:
                        c.onCollisionEnter2D(collision);
                        break;
                    case ContactPhase::Stay:
                        c.onCollisionStay2D(collision);
                        break;
                    case ContactPhase::Exit:
                        c.onCollisionExit2D(collision);
                        break;
                }
            });
}

}  // namespace eng
