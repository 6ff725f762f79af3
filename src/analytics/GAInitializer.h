#pragma once
// Starts the product-analytics SDK. Survives scene loads; a copy made by a reloaded scene
// takes over and the older component goes (the newest one is kept).
#include "core/GameObjects.h"

namespace game {

class GAInitializer : public Component {
public:
    static inline Ref<GAInitializer> instance;

    void awake() override;
};

}  // namespace game
