#include "player/ClickHandler.h"

#include "platform/physics/PointerOverColliders.h"

namespace game {

void ClickHandler::onEnable() {
    // The engine casts pointer rays only while some component asks for them.
    eng::PointerOverColliders::listen(*this);
}

}  // namespace game
