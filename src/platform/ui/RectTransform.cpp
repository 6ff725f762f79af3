/*
 * Derives an element's size and position from its parent's rectangle and keeps them in step with
 * the Transform. Setters call sync, change a value, then call apply: sync adopts an outside move
 * as the new anchored position, and apply writes the resulting local position. Sizes are not
 * cached, so each query recurses up through the parents.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace eng {

RectTransform& RectTransform::of(GameObject& go) {
    if (auto* rt = go.getComponent<RectTransform>()) return *rt;
    return *go.addComponent<RectTransform>();
}

// Looks at the direct parent only; an object without a RectTransform in between ends the chain.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::size() const {
    Vec2 parentSize(0.0f);
    if (RectTransform* p = parentRect()) parentSize = p->size();
    // Anchors 0 to 1 in an 800-wide parent with sizeDelta -20 give 780. Without a parent rectangle
    // only sizeDelta counts.
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

Vec2 RectTransform::anchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return Vec2(0.0f);
    Vec2 ps = p->size();
    // Local positions start at the parent's pivot, so its lower-left corner lies at minus pivot
    // times size.
    Vec2 parentMin = -p->pivot() * ps;
    return parentMin + ps * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void RectTransform::sync() const {
    Vec2 lp(transform().localPosition());
    // An unchanged position means nobody moved the Transform, so the anchored position stands even
    // if the parent has since been resized.
    if (synced_ && lp == lastWritten_) return;
    // First read, or someone moved the Transform: its position is the truth.
    anchored_ = lp - anchorReference();
    lastWritten_ = lp;
    synced_ = true;
}

void RectTransform::apply() {
    Transform& t = transform();
    Vec2 lp = anchorReference() + anchored_;
    Vec3 cur = t.localPosition();
    // Writes only on a real change and carries z over, since layout owns just x and y.
    if (cur.x != lp.x || cur.y != lp.y) t.setLocalPosition(Vec3(lp, cur.z));
    lastWritten_ = lp;
    synced_ = true;
}

void RectTransform::layout() {
    sync();
    apply();
}

Vec2 RectTransform::anchoredPosition() const {
    sync();
    return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    sync();
    anchored_ = p;
    apply();
}

void RectTransform::setAnchorMin(const Vec2& v) {
    sync();
    anchorMin_ = v;
    apply();
}

void RectTransform::setAnchorMax(const Vec2& v) {
    sync();
    anchorMax_ = v;
    apply();
}

void RectTransform::setAnchors(const Vec2& mn, const Vec2& mx) {
    sync();
    anchorMin_ = mn;
    anchorMax_ = mx;
    apply();
}

void RectTransform::setPivot(const Vec2& v) {
    sync();
    // The anchored position is kept, so with equal anchors the rectangle shifts around a fixed
    // pivot point: at width 100, going from 0.5 to 0 moves it 50 units right.
    pivot_ = v;
    apply();
}

void RectTransform::setSizeDelta(const Vec2& v) {
    sync();
    sizeDelta_ = v;
    apply();
}

void RectTransform::stretchToParent() {
    sync();
    anchorMin_ = Vec2(0.0f);
    anchorMax_ = Vec2(1.0f);
    sizeDelta_ = Vec2(0.0f);
    anchored_ = Vec2(0.0f);
    apply();
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    Vec2 mn = -pivot_ * s;
    return Rect{mn.x, mn.y, s.x, s.y};
}

void RectTransform::screenCorners(Vec2 out[4]) const {
    sync();
    Rect r = rect();
    const Mat4& m = transform().localToWorldMatrix();
    const Vec2 local[4] = {r.min(), Vec2(r.x + r.width, r.y), r.max(), Vec2(r.x, r.y + r.height)};
    for (int i = 0; i < 4; ++i)
        out[i] = Vec2(m * Vec4(local[i], 0.0f, 1.0f));
}

Rect RectTransform::screenRect() const {
    Vec2 c[4];
    screenCorners(c);
    Vec2 mn = c[0], mx = c[0];
    // A rotated element gets a box larger than itself: a square of side 100 at 45 degrees gives
    // about 141.
    for (const Vec2& p : c) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return Rect::fromMinMax(mn, mx);
}

bool RectTransform::containsScreenPoint(const Vec2& screen) const {
    sync();
    const Mat4& m = transform().localToWorldMatrix();
    // Only the x/y part matters on screen: invert that 2D affine map.
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    // An element scaled flat has no inverse and cannot be hit.
    if (std::abs(det) < 1e-12f) return false;
    // Testing in local space keeps rotated elements exact. At scale 2 and position (100, 100),
    // screen point (140, 100) becomes (20, 0).
    Vec2 q = screen - Vec2(m[3]);
    Vec2 local((d * q.x - b * q.y) / det, (-c * q.x + a * q.y) / det);
    return rect().contains(local);
}

}  // namespace eng
