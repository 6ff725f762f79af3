#pragma once
// GateLookTarget: an area's camera zone and the point its gate camera looks at. The camera
// controller lives in the scene and looks up targets by zone number; areas are made as the game
// goes, so each one adds its target to the controller when it is made and numbers its zones by it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {
class TriggerArea;
}

namespace content {

class GateLookTarget : public eng::Component {
public:
    eng::Ref<eng::Transform> target;
    eng::Ref<game::TriggerArea> corridorStart, corridorEnd;

    void awake() override;
};

}  // namespace content
