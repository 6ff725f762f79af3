/*
 * Looks up a graphic's own RectTransform and its outermost Canvas afresh on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::of(gameObject());
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // Climbs without an early exit: a later hit sits higher up, so the outermost canvas wins.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

}  // namespace eng
