#pragma once
// RectTransform: the 2D layout of a UI element, kept beside its object's Transform. Anchors
// (fractions of the parent rectangle), pivot (fraction of this rectangle) and sizeDelta are
// this component's own data; the anchored position (pivot offset from the anchor reference
// point, in canvas units) is stored here too and written into the Transform's local position.
// Moving the Transform directly (setPosition, reparenting with keepWorld, position tweens) is
// picked up on the next read, so both ways of placing an element work. When a parent changes
// size, children keep their anchored positions (an element anchored to the top-left corner
// stays there when the screen changes).
//
// Units: canvas units below a Canvas (the canvas Transform scales them to pixels), so world
// positions of UI objects are screen pixels with the origin at the bottom-left.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace eng {

class GameObject;

class RectTransform : public Component {
public:
    const Vec2& anchorMin() const { return anchorMin_; }
    const Vec2& anchorMax() const { return anchorMax_; }
    void setAnchorMin(const Vec2& v);
    void setAnchorMax(const Vec2& v);
    void setAnchors(const Vec2& mn, const Vec2& mx);
    const Vec2& pivot() const { return pivot_; }
    void setPivot(const Vec2& v);
    const Vec2& sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(const Vec2& v);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    // Anchors 0..1 and sizeDelta 0: fills the parent.
    void stretchToParent();

    // Size in own (canvas) units.
    Vec2 size() const;
    // The rectangle relative to the pivot, in own units.
    Rect rect() const;
    // Corners in screen pixels: lower-left, lower-right, upper-right, upper-left.
    void screenCorners(Vec2 out[4]) const;
    // The screen-pixel box holding the corners.
    Rect screenRect() const;
    bool containsScreenPoint(const Vec2& screen) const;

    // Writes the anchored position into the Transform for the parent's current size; the UI
    // pass calls it parents first every frame.
    void layout();

    // The object's RectTransform, added when missing.
    static RectTransform& of(GameObject& go);

private:
    RectTransform* parentRect() const;
    Vec2 anchorReference() const;
    void sync() const;
    void apply();

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
    mutable Vec2 anchored_{0.0f};
    mutable Vec2 lastWritten_{0.0f};
    mutable bool synced_ = false;
};

}  // namespace eng
