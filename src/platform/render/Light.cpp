#include "platform/render/Light.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace eng {
namespace {
std::vector<Light*>& registry() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light::Light() {
    registry().push_back(this);
}
Light::~Light() {
    std::erase(registry(), this);
}

Vec3 Light::direction() const {
    return transform().forward();
}

Light* Light::main() {
    for (Light* l : registry())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace eng
