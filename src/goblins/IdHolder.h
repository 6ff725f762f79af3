#pragma once
// A scene-set number; nothing reads it.
#include "core/GameObjects.h"

namespace game {

class IdHolder : public Component {
public:
    int Id = 0;
};

}  // namespace game
