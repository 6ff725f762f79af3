#pragma once
// A scene component of the tutorial with no behaviour of its own.
#include "core/GameObjects.h"

namespace game {

class TutorialController : public Component {};

}  // namespace game
