#pragma once
// The carried stack. For now its channels and the in-area flag; the stack itself comes with the
// carrying subsystem.
#include "core/GameObjects.h"

namespace game {

class StackController : public Component {
public:
    static inline Channel<int> OnReachedShop;
    static inline Channel<GameObject*> OnReachedObjToShop;
    static inline Channel<GameObject*> OnReachedObjToJuiceMaker;
    static inline Channel<int> OnReachedJuiceMaker;

    bool IsInArea() const { return _isinArea; }
    void IsInArea(bool v) { _isinArea = v; }
    int MaxCollected() const { return _maxCollected; }
    void MaxCollected(int v) { _maxCollected = v; }
    // Coins paid for delivered bottles that the coin counter has not shown yet.
    int AdedMoney() const { return _adedMoney; }
    void AdedMoney(int v) { _adedMoney = v; }

private:
    bool _isinArea = false;
    int _maxCollected = 0;
    int _adedMoney = 0;
};

}  // namespace game
