/*
 * Turns pointer events into pressed and hovered flags, a click signal and the tint of the target
 * graphic. Handlers change a flag and then call refreshTint(), which works the colour out afresh
 * from the current state. Since lateUpdate() calls it too, a change in a CanvasGroup above shows
 * without telling the button.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace eng {

void Button::setInteractable(bool v) {
    interactable_ = v;
    // Otherwise a button switched off while held would look pressed when switched on again.
    if (!v) pressed_ = false;
    refreshTint();
}

bool Button::isInteractable() const {
    if (!interactable_) return false;
    for (Transform* t = &transform(); t; t = t->parent()) {
        auto* g = t->gameObject().getComponent<CanvasGroup>();
        // A disabled group has no say, not even through ignoreParentGroups.
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!g->interactable()) return false;
        // Tested after the group's own flag, so a group that ignores its parents can still block
        // the button.
        if (g->ignoreParentGroups()) break;
    }
    return true;
}

bool Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return false;
    onClick_.raise();
    return true;
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return getComponent<Graphic>();
}

void Button::onPointerDown(const PointerEventData&) {
    if (isInteractable()) pressed_ = true;
    refreshTint();
}

void Button::onPointerUp(const PointerEventData&) {
    pressed_ = false;
    refreshTint();
}

void Button::onPointerClick(const PointerEventData&) {
    click();
}

void Button::onPointerEnter(const PointerEventData&) {
    hovered_ = true;
    refreshTint();
}

void Button::onPointerExit(const PointerEventData&) {
    hovered_ = false;
    refreshTint();
}

void Button::onDisable() {
    pressed_ = false;
    hovered_ = false;
    refreshTint();
}

void Button::refreshTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!isInteractable())
        g->setTint(colors_.disabled);
    else if (pressed_)
        g->setTint(colors_.pressed);
    else if (hovered_)
        g->setTint(colors_.highlighted);
    else
        g->setTint(colors_.normal);
}

}  // namespace eng
