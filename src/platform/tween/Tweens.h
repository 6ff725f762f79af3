#pragma once
// Tweens: the calls that start tweens. Each returns a Tween handle for easing, loops, delay and
// callbacks. Defaults: linear ease, one play, game time (follows the time scale), no delay.
// The start value is read when the tween begins (after its delay), the end value is written
// exactly when it ends, then onComplete runs.
//
// A tween belongs to the object it moves: when that object is destroyed (or a destroy of it
// is pending) the tween ends silently, without callbacks. Tweens keep running while their
// object is inactive, like any tween library. Value tweens belong to nobody unless setOwner
// says so.
//
//   Tweens::value(0.0f, 1.0f, 0.1f, [bar](float v) { bar->setFillAmount(v); })
//       .setOwner(*this)
//       .onComplete([this] { increasing_ = false; });
//   Tweens::moveY(transform(), y + 0.25f, 0.2f).setEase(Ease::InOutBounce).onComplete(...);
//   Tweens::cancelAll(gameObject());
#include <functional>

#include "platform/base/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace eng {

class Component;
class GameObject;
class Transform;

class Tweens {
public:
    // A number from `from` to `to`; onValue gets every value, the last one exactly `to`.
    static Tween value(float from, float to, float duration, std::function<void(float)> onValue);

    // World position, all three axes.
    static Tween move(Transform& t, const Vec3& to, float duration);
    // World height only: x and z stay free for other motion.
    static Tween moveY(Transform& t, float toY, float duration);
    static Tween localMove(Transform& t, const Vec3& to, float duration);
    static Tween scale(Transform& t, const Vec3& to, float duration);
    static Tween scale(Transform& t, float uniform, float duration) {
        return scale(t, Vec3(uniform), duration);
    }
    // Local rotation along the shortest way to the target (Euler degrees, z then x then y).
    static Tween localRotate(Transform& t, const Vec3& eulerDegrees, float duration);
    static Tween localRotate(Transform& t, const Quat& to, float duration);
    // A punch of the local scale: out by `amplitude` (added to the current scale) and back,
    // ending exactly on the scale it started from.
    static Tween punchScale(Transform& t, const Vec3& amplitude, float duration);

    // Any two-component value of a component (for example a UI rectangle's anchored position).
    static Tween vec2(Component& target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                      const Vec2& to, float duration);
    static Tween vec3(Component& target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                      const Vec3& to, float duration);

    // The anchored position of a UI rectangle: any component with anchoredPosition() and
    // setAnchoredPosition(Vec2).
    template <class Rect>
    static Tween anchorPos(Rect& rect, const Vec2& to, float duration) {
        Rect* r = &rect;
        return vec2(
            rect, [r] { return Vec2(r->anchoredPosition()); }, [r](Vec2 v) { r->setAnchoredPosition(v); }, to,
            duration);
    }

    // Ends every tween of the object (target or owner); see TweenSystem::cancelAll.
    static int cancelAll(const GameObject& go, bool complete = false);
    static int cancelAll(const Component& c, bool complete = false);
    static bool isTweening(const GameObject& go);
    static std::size_t activeCount();
};

}  // namespace eng
