/*
 * Turns a ground direction into stick axes, and swaps in a short sidestep when the player makes no
 * headway. update is meant to run once a frame and moves between three states: no anchor, watching
 * from an anchor, and sidestepping. Its result is still a ground direction, which axesFor can turn
 * into axes; axesFor is static and shares no state with it.
 */
#include "bot/Steering.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {
Vec2 normalizedOr(Vec2 v, Vec2 fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

Vec2 turn(Vec2 v, float degrees) {
    const float a = degrees * eng::math::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}
}  // namespace

Vec2 Steering::axesFor(Vec2 direction, Vec2 cameraRight, Vec2 cameraForward, float strength) {
    if (glm::length(direction) < 1e-6f) return Vec2(0.0f);
    const Vec2 r = normalizedOr(cameraRight, Vec2(1.0f, 0.0f));
    const Vec2 f = normalizedOr(cameraForward, Vec2(0.0f, 1.0f));
    // direction = h r + v f, solved for (h, v).
    const float det = r.x * f.y - r.y * f.x;
    // Cramer's rule; when right and forward are nearly parallel, det is too small to divide by and
    // the direction itself serves as the axes.
    Vec2 axes = std::abs(det) < 1e-6f ? Vec2(direction.x, direction.y)
                                      : Vec2((direction.x * f.y - direction.y * f.x) / det,
                                             (r.x * direction.y - r.y * direction.x) / det);
    axes = normalizedOr(axes, Vec2(0.0f)) * std::clamp(strength, 0.0f, 1.0f);
    // The player takes h + v == 0 for a stick at rest; a hair's turn keeps it walking.
    if (std::abs(axes.x + axes.y) < 1e-3f) axes = turn(axes, 2.0f);
    return glm::clamp(axes, Vec2(-1.0f), Vec2(1.0f));
}

// nextSideLeft_ is left as it is, so the sides go on alternating from one goal to the next.
void Steering::reset() {
    anchored_ = false;
    watched_ = 0.0f;
    sidestepLeft_ = 0.0f;
    sidesteps_ = 0;
}

Vec2 Steering::update(Vec2 position, Vec2 wanted, bool moving, float dt) {
    if (sidestepLeft_ > 0.0f) {
        sidestepLeft_ -= dt;
        // Dropping the anchor makes the next watch start from where the sidestep ended.
        if (sidestepLeft_ <= 0.0f) anchored_ = false;
        return sidestep_;
    }
    if (!moving || glm::length(wanted) < 1e-6f) {
        anchored_ = false;
        return wanted;
    }
    if (!anchored_ || glm::distance(position, anchor_) >= stuckDistance) {
        anchor_ = position;
        anchored_ = true;
        watched_ = 0.0f;
        return wanted;
    }
    watched_ += dt;
    if (watched_ < stuckTime) return wanted;
    // Stuck: step aside, a little backward, so the next try starts from elsewhere.
    const Vec2 w = glm::normalize(wanted);
    const Vec2 side = nextSideLeft_ ? Vec2(-w.y, w.x) : Vec2(w.y, -w.x);
    nextSideLeft_ = !nextSideLeft_;
    // For a wanted direction of (0, 1) the left sidestep is (-1, -0.35) scaled to unit length,
    // about (-0.94, -0.33).
    sidestep_ = glm::normalize(side - 0.35f * w);
    sidestepLeft_ = sidestepTime;
    ++sidesteps_;
    return sidestep_;
}

}  // namespace bot
