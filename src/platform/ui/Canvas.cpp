/*
 * Fits root canvases to the screen and keeps lists of all canvases and the enabled ones. refresh()
 * does the fitting and remembers the screen size in fittedScreen_, so later calls return early
 * until that size changes. awake() forces a first fit, and scaleFactor() refits on demand.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

Canvas::Canvas() {
    registry().push_back(this);
    listWhileEnabled(enabledCanvases());
}

ComponentList& Canvas::enabledCanvases() {
    static ComponentList list;
    return list;
}
Canvas::~Canvas() {
    std::erase(registry(), this);
}

const std::vector<Canvas*>& Canvas::all() {
    return registry();
}

float Canvas::scaleFor(const Vec2& screen) {
    return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<Canvas>()) return false;
    return true;
}

void Canvas::awake() {
    // No real screen has this size, so the refresh() below cannot return early.
    fittedScreen_ = Vec2(-1.0f);
    refresh();
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        // A nested canvas scales with the root it sits in.
        Canvas* root = nullptr;
        // The walk goes on to the top, so the last canvas found is the outermost one and the
        // recursion ends there.
        for (Transform* p = transform().parent(); p; p = p->parent())
            if (auto* c = p->gameObject().getComponent<Canvas>()) root = c;
        return root ? root->scaleFactor() : 1.0f;
    }
    if (Screen::size() != fittedScreen_) const_cast<Canvas*>(this)->refresh();
    return scale_;
}

void Canvas::refresh() {
    Vec2 screen = Screen::size();
    if (screen == fittedScreen_) return;
    // Leaves before the size is stored, so a nested canvas that later becomes a root still gets
    // fitted.
    if (!isRootCanvas()) return;
    fittedScreen_ = screen;
    scale_ = scaleFor(screen);
    Transform& t = transform();
    t.setLocalScale(Vec3(scale_, scale_, 1.0f));
    t.setRotation(math::identity());
    t.setPosition(Vec3(screen * 0.5f, 0.0f));
    RectTransform& rt = RectTransform::of(gameObject());
    rt.setAnchors(Vec2(0.5f), Vec2(0.5f));
    rt.setPivot(Vec2(0.5f));
    // Dividing by the scale fills the whole screen: 540 × 1920 pixels give scale 0.5 and a canvas
    // of 1080 × 3840 units.
    rt.setSizeDelta(screen / scale_);
}

}  // namespace eng
