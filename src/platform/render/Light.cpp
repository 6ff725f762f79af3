/*
 * Enrols lights in a shared list on construction and picks as main the first that is active and
 * enabled, or null if none is.
 */
#include "platform/render/Light.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace eng {
Light::Light() {
    listWhileEnabled(enabledLights());
}

ComponentList& Light::enabledLights() {
    static ComponentList list;
    return list;
}

Vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::main() {
    return static_cast<Light*>(
        enabledLights().findFirst([](const Component& c) { return c.isActiveAndEnabled(); }));
}

}  // namespace eng
