#pragma once
// Vector math for the whole engine. Axes: +x right, +y up, +z forward. Rotations follow the
// usual right-hand rule about each axis, so a positive yaw turns forward (+z) toward right (+x)
// and a positive pitch turns it downward. Euler angles are in degrees, applied z, then x, then y.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Quat identity() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees: about z first, then x, then y.
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) {
    return euler(Vec3(x, y, z));
}
// Inverse of euler(): each angle in [0, 360).
Vec3 toEuler(const Quat& q);

// Rotation whose forward (+z) points along dir with up as close to `up` as possible.
Quat lookRotation(const Vec3& dir, const Vec3& up = Vec3(0, 1, 0));

inline Vec3 forward(const Quat& q) {
    return q * Vec3(0, 0, 1);
}
inline Vec3 right(const Quat& q) {
    return q * Vec3(1, 0, 0);
}
inline Vec3 up(const Quat& q) {
    return q * Vec3(0, 1, 0);
}

// Moves `from` toward `to` by at most maxStep, landing exactly on `to` when closer.
Vec3 moveTowards(const Vec3& from, const Vec3& to, float maxStep);

inline float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Angle in [0, 360).
float wrapDegrees(float deg);

// The six planes of the view volume of a GL view-projection matrix, normalised (a point p is
// inside when dot(n, p) + d >= 0 for every plane (n, d)).
std::array<Vec4, 6> frustumPlanes(const Mat4& viewProjection);

}  // namespace math
}  // namespace eng
