#pragma once
// A marker component for holders whose children are named in the scene; it has no behaviour.
#include "core/GameObjects.h"

namespace game {

class NamingChilds : public Component {};

}  // namespace game
