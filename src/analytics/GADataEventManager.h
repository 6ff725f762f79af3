#pragma once
// Sends the level start and completion to the product-analytics service as progression events,
// and each skin bought as a design event.
#include <string>

#include "core/GameObjects.h"

namespace game {

class GADataEventManager : public Component {
public:
    static inline Ref<GADataEventManager> instance;

    void awake() override;

    void GAStartEvent(const std::string& _levelIndex);
    void GACompleteEvent(const std::string& _levelIndex, bool winRound);
    // A skin was bought: a design event "NewSkin:<index>" valued at its price.
    void NewSkin(int index, int price);
};

}  // namespace game
