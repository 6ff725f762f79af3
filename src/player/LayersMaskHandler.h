#pragma once
// The "Default" layer's index and a mask of the "Ground" layer, looked up by name on creation.
#include "core/GameObjects.h"
#include "platform/physics/LayerMask.h"

namespace game {

class LayersMaskHandler : public Component {
public:
    int defaultLayer = 0;
    eng::LayerMask groundMask;

    void awake() override {
        defaultLayer = eng::LayerMask::nameToLayer("Default");
        groundMask = eng::LayerMask::getMask({"Ground"});
    }
};

}  // namespace game
