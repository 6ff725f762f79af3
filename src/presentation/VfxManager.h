#pragma once
// A marker component for the scene's effects holder; it has no behaviour.
#include "core/GameObjects.h"

namespace game {

class VfxManager : public Component {};

}  // namespace game
