/*
 * Turns a point's position into a displacement from Perlin noise, equal in x and z.
 */
#include "formations/FormationBase.h"

#include "platform/base/Noise.h"

namespace game {

Vec3 FormationBase::GetNoise(const Vec3& pos) const {
    float n = eng::Noise::perlin(pos.x * _noise, pos.z * _noise);
    return Vec3(n, 0.0f, n);
}

}  // namespace game
