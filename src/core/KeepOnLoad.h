#pragma once
// Keeps its object alive across scene loads.
#include "core/GameObjects.h"

namespace game {

class KeepOnLoad : public Component {
public:
    void awake() override { eng::dontDestroyOnLoad(gameObject()); }
};

}  // namespace game
