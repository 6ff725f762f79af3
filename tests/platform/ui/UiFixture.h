#pragma once
// Small helpers for UI tests: a canvas and rectangles placed in canvas units.
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace uitest {

inline eng::Canvas* makeCanvas(const char* name = "Canvas", int order = 0) {
    auto* c = eng::GameObject::create(name)->addComponent<eng::Canvas>();
    c->setSortingOrder(order);
    return c;
}

// A centred-anchor element of `size` at `pos` (canvas units from the parent's centre).
inline eng::RectTransform* makeRect(eng::Component* parent, const char* name, eng::Vec2 pos, eng::Vec2 size) {
    auto* go = eng::GameObject::create(name, &parent->transform());
    auto& rt = eng::RectTransform::of(*go);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return &rt;
}

inline eng::Image* makeImage(eng::Component* parent, const char* name, eng::Vec2 pos, eng::Vec2 size) {
    auto* rt = makeRect(parent, name, pos, size);
    return rt->gameObject().addComponent<eng::Image>();
}

}  // namespace uitest
