/*
 * Turns a label's world anchor into a run of text centred on its screen point. Labels register
 * themselves for life on construction, and UiScene calls project on the enabled ones, then sorts
 * them by the depth it returns. Rejected labels leave the caller's run and depth unwritten.
 */
#include "platform/ui/WorldText.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiDrawList.h"

namespace eng {
namespace {
std::vector<WorldText*>& registry() {
    static std::vector<WorldText*> list;
    return list;
}
}  // namespace

WorldText::WorldText() {
    registry().push_back(this);
    listWhileEnabled(enabledLabels());
}

ComponentList& WorldText::enabledLabels() {
    static ComponentList list;
    return list;
}
WorldText::~WorldText() {
    std::erase(registry(), this);
}

const std::vector<WorldText*>& WorldText::all() {
    return registry();
}

bool WorldText::project(const Camera& camera, UiTextRun& out, float& depth) const {
    Vec3 s = camera.worldToScreenPoint(transform().position() + offset_);
    lastScreen_ = s;
    lastVisible_ = false;
    // With a positive near plane, this also keeps zero and negative depths out of the division
    // below.
    if (s.z < camera.nearClip() || text_.empty()) return false;
    Vec2 screen = Screen::size();
    float px;
    if (worldHeight_ > 0.0f) {
        float tanHalf = std::tan(camera.effectiveFieldOfView() * 0.5f * math::kDeg2Rad);
        // Perspective size: 1 m at depth 10, a 90° field of view and 1000 px of height give 1000 /
        // (2 * 1 * 10) = 50 px.
        px = worldHeight_ * screen.y / (2.0f * tanHalf * s.z);
    } else {
        px = fontSize_ * Canvas::scaleFor(screen);
    }
    Vec2 size = TextMetrics::measure(text_, px);
    Vec2 c(s.x, s.y);
    Vec2 h = size * 0.5f;
    out.text.assign(text_);
    out.corners[0] = c + Vec2(-h.x, -h.y);
    out.corners[1] = c + Vec2(h.x, -h.y);
    out.corners[2] = c + Vec2(h.x, h.y);
    out.corners[3] = c + Vec2(-h.x, h.y);
    out.fontSize = px;
    out.color = color_;
    out.alignment = TextAlignment::MiddleCenter;
    out.outline = outline_;
    out.outlineColor = outlineColor_;
    // Under about 17 px of text the 1 px floor takes over.
    out.outlineWidth = outline_ ? std::max(1.0f, px * 0.06f) : 0.0f;
    out.worldSpace = true;
    out.sourceId = gameObject().instanceId();
    depth = s.z;
    // Means projected only: UiScene may still drop the label near a region or screen edge.
    lastVisible_ = true;
    return true;
}

}  // namespace eng
