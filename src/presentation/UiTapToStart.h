#pragma once
// The start panel's tap area: the first pointer down on it starts the round, then the area
// hides itself, so a round starts once per tap area.
#include "core/GameObjects.h"
#include "platform/ui/PointerEvents.h"

namespace game {

class UiTapToStart : public Component, public eng::IPointerDownHandler {
public:
    void onPointerDown(const eng::PointerEventData& e) override;
};

}  // namespace game
