/*
 * Turns raw pointer positions into enter, exit, down, up and click calls on scene objects. Each
 * event raycasts for a target, updates the hover chain, then looks up the parents for a handler.
 * The per-pointer state links the calls: down records the press and the click handler, and up
 * compares them with what lies under the pointer by then. Objects are held through Ref between
 * events, because they may be destroyed in the meantime.
 */
#include "platform/ui/UiEvents.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiScene.h"

namespace eng {
namespace {

template <class H>
bool handles(const GameObject& go) {
    // A disabled handler does not count, so the search in handlerFor goes on to the parent.
    for (const auto& c : go.components())
        if (c->template as<H>() && c->isActiveAndEnabled()) return true;
    return false;
}

// The object itself or the nearest parent with an enabled handler of that kind.
template <class H>
GameObject* handlerFor(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (handles<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

template <class H, class F>
void send(GameObject* go, const char* hook, F&& call) {
    if (!go) return;
    // The targets are collected before any is called, since a handler may add, remove or disable
    // components on this very object. Each one is checked again just before its turn, so a
    // component disabled by an earlier handler is skipped.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (c->template as<H>() && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        World::safeCall(*c, hook, [&] { call(*c->template as<H>()); });
    }
}

// Ordered from the object itself up to its root; updateHover relies on this order.
std::vector<GameObject*> chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        out.push_back(&t->gameObject());
    return out;
}

}  // namespace

UiEvents* UiEvents::instance() {
    Runtime* e = Runtime::currentOrNull();
    if (!e) {
        Log::warn("UI pointer event without a running engine; ignored");
        return nullptr;
    }
    return &e->moduleOrCreate<UiEvents>();
}

void UiEvents::onSceneLoaded(int) {
    pointers_.clear();
}

UiEvents::Pointer* UiEvents::findPointer(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// Creates the pointer on first sight. The push can move the vector's elements, so references to
// other pointers do not survive it.
UiEvents::Pointer& UiEvents::pointer(int id) {
    if (Pointer* p = findPointer(id)) return *p;
    pointers_.push_back(Pointer{});
    pointers_.back().id = id;
    return pointers_.back();
}

void UiEvents::pointerDown(Vec2 screen, int id) {
    if (auto* ui = instance()) ui->down(screen, id);
}
void UiEvents::pointerMove(Vec2 screen, int id) {
    if (auto* ui = instance()) ui->move(screen, id);
}
void UiEvents::pointerUp(Vec2 screen, int id) {
    if (auto* ui = instance()) ui->up(screen, id);
}

void UiEvents::cancel(int id) {
    auto* ui = instance();
    if (!ui) return;
    if (Pointer* p = ui->findPointer(id)) {
        // Hovered objects get their exit before the pointer is forgotten. No up is sent to the
        // pressed object.
        ui->updateHover(*p, nullptr);
        std::erase_if(ui->pointers_, [id](const Pointer& q) { return q.id == id; });
    }
}

GameObject* UiEvents::raycast(Vec2 screen) {
    Graphic* g = UiScene::raycast(screen);
    return g ? &g->gameObject() : nullptr;
}

bool UiEvents::isPointerOverUi(Vec2 screen) {
    return raycast(screen) != nullptr;
}

bool UiEvents::isPointerOverUi(int id) {
    auto* ui = instance();
    if (!ui) return false;
    Pointer* p = ui->findPointer(id);
    return p && raycast(p->position) != nullptr;
}

GameObject* UiEvents::pressedObject(int id) {
    auto* ui = instance();
    if (!ui) return nullptr;
    Pointer* p = ui->findPointer(id);
    return p && p->down ? p->press.get() : nullptr;
}

// Compares the old and new parent chains and notifies only the difference. Moving from button A to
// button B in the same panel exits A and enters B, while the panel hears nothing. Exits run from
// the innermost object outward, enters from the outermost inward.
void UiEvents::updateHover(Pointer& p, GameObject* target) {
    std::vector<GameObject*> now = chain(target);
    std::vector<GameObject*> before;
    // Objects destroyed since the last update drop out here and get no exit.
    for (auto& r : p.hovered)
        if (GameObject* g = r.get()) before.push_back(g);
    PointerEventData e{p.id, p.position, p.pressPosition, Vec2(0.0f), target, p.press.get()};
    for (GameObject* g : before)
        if (std::find(now.begin(), now.end(), g) == now.end())
            send<IPointerExitHandler>(g, "onPointerExit",
                                      [&](IPointerExitHandler& h) { h.onPointerExit(e); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            send<IPointerEnterHandler>(*it, "onPointerEnter",
                                       [&](IPointerEnterHandler& h) { h.onPointerEnter(e); });
    p.hovered.assign(now.begin(), now.end());
}

void UiEvents::down(Vec2 screen, int id) {
    Pointer& p = pointer(id);
    // For a pointer seen for the first time the stored position is (0, 0), so the delta equals the
    // screen position.
    Vec2 delta = screen - p.position;
    p.position = screen;
    p.pressPosition = screen;
    p.down = true;
    GameObject* target = raycast(screen);
    updateHover(p, target);
    GameObject* downHandler = handlerFor<IPointerDownHandler>(target);
    GameObject* clickHandler = handlerFor<IPointerClickHandler>(target);
    // Without a down handler the click handler counts as pressed, so pressedObject still reports
    // it and up can complete the click.
    p.press = downHandler ? downHandler : clickHandler;
    p.clickTarget = clickHandler;
    PointerEventData e{id, screen, screen, delta, target, p.press.get()};
    send<IPointerDownHandler>(downHandler, "onPointerDown",
                              [&](IPointerDownHandler& h) { h.onPointerDown(e); });
}

void UiEvents::move(Vec2 screen, int id) {
    Pointer& p = pointer(id);
    p.position = screen;
    updateHover(p, raycast(screen));
}

void UiEvents::up(Vec2 screen, int id) {
    Pointer* found = findPointer(id);
    // Hover and handlers are left alone here; a known pointer only has its position updated.
    if (!found || !found->down) {
        // An up without a down (the press began before a scene load): nothing to finish.
        if (found) found->position = screen;
        return;
    }
    Pointer& p = *found;
    Vec2 delta = screen - p.position;
    p.position = screen;
    p.down = false;
    GameObject* target = raycast(screen);
    GameObject* press = p.press.get();
    PointerEventData e{id, screen, p.pressPosition, delta, target, press};
    // Searched from the pressed object, not from what is under the pointer now, so a control
    // dragged off before release still gets its up.
    send<IPointerUpHandler>(handlerFor<IPointerUpHandler>(press), "onPointerUp",
                            [&](IPointerUpHandler& h) { h.onPointerUp(e); });
    GameObject* clickNow = handlerFor<IPointerClickHandler>(target);
    // All three must agree: the handler under the pointer now, the one found at down, and the
    // object that took the press. If a child with its own down handler took the press, the click
    // handler on its parent gets no click.
    if (clickNow && clickNow == p.clickTarget.get() && clickNow == press)
        send<IPointerClickHandler>(clickNow, "onPointerClick",
                                   [&](IPointerClickHandler& h) { h.onPointerClick(e); });
    // Cleared before the hover update, so exit and enter events sent from here carry no pressed
    // object.
    p.press.reset();
    p.clickTarget.reset();
    if (id == kMouse) {
        updateHover(p, target);
    } else {
        // A lifted finger hovers over nothing, so its whole chain gets exits before the entry is
        // erased.
        updateHover(p, nullptr);
        std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
    }
}

}  // namespace eng
