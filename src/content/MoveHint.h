#pragma once
// The "drag to move" hint of the first seconds: a hand that slides from side to side over the
// lower screen, shown once the round has started and until the player first moves.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace content {

class MoveHint : public eng::Component {
public:
    eng::Ref<eng::GameObject> hint;     // shown and hidden as a whole
    eng::Ref<eng::RectTransform> hand;  // slides
    float swing = 150.0f;               // reference units to each side
    float period = 1.6f;                // seconds of one slide there and back

    void update() override;

private:
    float time_ = 0.0f;
};

}  // namespace content
