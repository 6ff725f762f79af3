#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). It carries the colour, the
// tint a Button drives, and whether pointers can hit it. Graphics draw only below a Canvas.
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace eng {

class RectTransform;
class Canvas;
struct UiDrawList;

// What the UI pass knows about a graphic when it asks it to draw.
struct UiEmitContext {
    Vec2 corners[4];             // screen pixels, lower-left first, counter-clockwise
    float alpha = 1.0f;          // product of the CanvasGroup alphas above it
    float pixelsPerUnit = 1.0f;  // canvas units to pixels (canvas scale × Transform scales)
    bool clipped = false;
    Rect clipRect;
    std::uint64_t sourceId = 0;
};

class Graphic : public Component {
public:
    const Vec4& color() const { return color_; }
    void setColor(const Vec4& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v) { raycastTarget_ = v; }
    // Multiplies the colour when drawn; Buttons drive it for hover/press/disabled looks.
    const Vec4& tint() const { return tint_; }
    void setTint(const Vec4& t) { tint_ = t; }

    // The object's RectTransform (added when missing).
    RectTransform& rectTransform() const;
    // The root canvas this graphic draws on, or none.
    Canvas* canvas() const;

    virtual void emit(const UiEmitContext& ctx, UiDrawList& out) const = 0;

protected:
    explicit Graphic(bool raycastByDefault) : raycastTarget_(raycastByDefault) {}
    Vec4 drawColor(const UiEmitContext& ctx) const {
        Vec4 c = color_ * tint_;
        c.w *= ctx.alpha;
        return c;
    }

private:
    Vec4 color_{1.0f};
    Vec4 tint_{1.0f};
    bool raycastTarget_;
};

}  // namespace eng
