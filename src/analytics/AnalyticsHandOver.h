#pragma once
// The "newest one is kept" rule of the two analytics initialisers: a component made by a
// (re)loaded scene replaces the registered one, which is destroyed, and the newcomer's object
// is kept across loads.
//
// The older component's object goes with it when nothing else lives on it (no other component,
// no child); otherwise only the component goes. Keeping the emptied object would leave one
// more bare object behind on every load of the scene.
#include "core/GameObjects.h"

namespace game {

class AnalyticsHandOver {
public:
    template <class T>
    static void TakeOver(Ref<T>& instance, T* self) {
        if (T* older = instance.get(); older && older != self) Retire(*older);
        instance = self;
        eng::dontDestroyOnLoad(self->gameObject());
    }

private:
    static void Retire(Component& older);
};

}  // namespace game
