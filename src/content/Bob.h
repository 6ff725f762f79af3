#pragma once
// Bob: a scene object that hops up and down while it is shown: the tutorial's markers, the
// cheering goblins of a finished level. The hop stops (and costs nothing) while it is hidden.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace content {

class Bob : public eng::Component {
public:
    float height = 0.4f;   // metres above its resting place
    float period = 0.45f;  // seconds of one way up
    float delay = 0.0f;    // seconds before the first hop (so a crowd does not hop in step)

    void onEnable() override;
    void onDisable() override;

private:
    eng::Vec3 rest_{0.0f};
    bool haveRest_ = false;
    eng::Tween hop_;
};

}  // namespace content
