#pragma once
// The carried stack. For now only its channels, which the saved-files code joins; the stack
// itself comes with the carrying subsystem.
#include "core/GameObjects.h"

namespace game {

class StackController : public Component {
public:
    static inline Channel<int> OnReachedShop;
    static inline Channel<GameObject*> OnReachedObjToShop;
    static inline Channel<GameObject*> OnReachedObjToJuiceMaker;
    static inline Channel<int> OnReachedJuiceMaker;
};

}  // namespace game
