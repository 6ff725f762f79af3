/*
 * Scatters the child images above the screen when shown, then moves and turns them frame by frame.
 * Pieces pair with children by index, and both methods walk the children in the same order.
 */
#include "content/Confetti.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

namespace content {
using eng::Vec2;
using eng::Vec3;

// The state wraps at 32 bits; its upper 24 bits over 2^24 give 0 up to just under 1.
float Confetti::next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void Confetti::onEnable() {
    // Zero means not yet seeded, so a later show carries on the sequence instead of repeating the
    // first one.
    if (state_ == 0) state_ = seed ? seed : 1;
    time_ = 0.0f;
    const auto& children = transform().children();
    pieces_.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        eng::RectTransform& rt = eng::RectTransform::of(children[i]->gameObject());
        // Anchored at the top left of a full-screen parent: x across it, y above its top edge.
        rt.setAnchoredPosition(Vec2(1080.0f * next(), 60.0f + 500.0f * next()));
        Piece& p = pieces_[i];
        // Falls at 0.6 to 1.4 times fallSpeed: 312 to 728 units a second for 520.
        p.velocity = Vec2((next() - 0.5f) * 240.0f, -fallSpeed * (0.6f + 0.8f * next()));
        p.spin = (next() - 0.5f) * 720.0f;
        p.phase = next() * 6.283f;
    }
}

void Confetti::update() {
    const float dt = eng::Time::deltaTime();
    time_ += dt;
    const auto& children = transform().children();
    for (std::size_t i = 0; i < children.size() && i < pieces_.size(); ++i) {
        eng::RectTransform& rt = eng::RectTransform::of(children[i]->gameObject());
        const Piece& p = pieces_[i];
        // A sideways speed, not an offset: 90 units a second at 5 radians a second swings a piece
        // 90 / 5 = 18 units either way.
        const float sway = std::sin(time_ * 5.0f + p.phase) * 90.0f;
        rt.setAnchoredPosition(rt.anchoredPosition() + Vec2((p.velocity.x + sway) * dt, p.velocity.y * dt));
        eng::Transform& t = children[i]->transform();
        t.setLocalEulerAngles(Vec3(0.0f, 0.0f, t.localEulerAngles().z + p.spin * dt));
    }
}

}  // namespace content
