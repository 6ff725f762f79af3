#pragma once
// Shows where to stand: a station's pad has a bright frame round its edge and a plate that
// fills out from the middle while the player stands on it (and empties when the player leaves),
// so a player sees at once that the station has noticed them.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

namespace content {

class PadView : public eng::Component {
public:
    eng::Ref<eng::Transform> fill;  // scaled on x and z from 0 to its full size
    eng::Vec3 fullScale{1.0f};
    float fillTime = 0.5f;

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    float amount() const { return amount_; }

private:
    void apply();
    int inside_ = 0;
    float amount_ = 0.0f;
};

// Lays a standing pad of this size (x, z) on the ground of `area`, the object that carries the
// station's trigger, and puts a PadView on it.
PadView* addStandingPad(eng::Transform& area, eng::Vec2 size, eng::Vec4 color);

}  // namespace content
