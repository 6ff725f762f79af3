#pragma once
// The level of a juice bottle and its slot. For now the slot counter and id the saved-files
// code reads; colouring and saving come with the goblins and the juice maker.
#include "core/GameObjects.h"

namespace game {

class BottleLevel : public Component {
public:
    static inline int pos = 0;
    int Id = 0;
};

}  // namespace game
