#pragma once
// Turns its object round and round while it is shown (the loading panel's spinner), in real
// time so it keeps turning whatever the time scale.
#include "platform/scene/Component.h"

namespace content {

class Spinner : public eng::Component {
public:
    float degreesPerSecond = -240.0f;
    void update() override;

private:
    float angle_ = 0.0f;
};

}  // namespace content
