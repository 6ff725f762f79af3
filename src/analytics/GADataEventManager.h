#pragma once
// Sends the level start and completion to the product-analytics service as progression events.
#include <string>

#include "core/GameObjects.h"

namespace game {

class GADataEventManager : public Component {
public:
    static inline Ref<GADataEventManager> instance;

    void awake() override;

    void GAStartEvent(const std::string& _levelIndex);
    void GACompleteEvent(const std::string& _levelIndex, bool winRound);
    void NewSkin() {}
};

}  // namespace game
