#pragma once
// The service-singleton rule as a mixin: on creation a component registers itself as its
// class's Instance unless a live instance exists, in which case it destroys its own object.
// Instance is a Ref, so an instance destroyed by a scene load reads as absent and the copy in
// the new scene registers; Instance is never cleared by hand.
//
// `Instance` keeps the capitalised name the game's registries are known by.
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace eng {

template <class T>
class ServiceSingleton {
public:
    static inline Ref<T> Instance;

protected:
    // Call from awake. Returns true when `self` became the instance.
    static bool registerAsService(T* self) {
        if (Instance) {
            destroy(&self->gameObject());
            return false;
        }
        Instance = self;
        return true;
    }
};

}  // namespace eng
