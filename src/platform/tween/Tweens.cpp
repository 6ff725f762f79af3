/*
 * Builds tweens out of small drivers and hands them to the TweenSystem. A tween call picks a
 * driver, start() has the system create a record around it and notes the target there, and the
 * caller gets a handle to that record. A driver that starts from a live value reads it in begin()
 * and writes a mix of start and end in apply(k), so begin() has to come before the first apply().
 * Drivers and accessors hold plain Transform pointers, so a tween must not be stepped once its
 * target is gone; the target noted by start() ties the two lives together.
 */
#include "platform/tween/Tweens.h"

#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace eng {
namespace {

// (1 - k) a + k b lands exactly on a at k = 0 and exactly on b at k = 1.
template <class T>
T blend(const T& a, const T& b, float k) {
    // k outside 0..1 carries on past the ends, which lets an ease overshoot: from 0 to 10, k = 1.1
    // gives 11.
    return a * (1.0f - k) + b * k;
}
Quat mixRotation(const Quat& a, const Quat& b, float k) {
    // slerp rounds, so both ends are returned untouched; in between it takes the shorter arc.
    if (k == 0.0f) return a;
    if (k == 1.0f) return b;
    return glm::slerp(a, b, k);
}

// A value read and written through two functions; `from` is read when the tween begins.
template <class T, class Set>
class AccessorDriver final : public TweenDriver {
public:
    AccessorDriver(std::function<T()> get, Set set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void begin() override { from_ = get_(); }
    void apply(float k) override { set_(blend(from_, to_, k)); }

private:
    // Called from begin() only, so whatever else writes the value during the tween is overwritten
    // by the next step, not added to.
    std::function<T()> get_;
    Set set_;
    T from_{};
    T to_;
};

class ValueDriver final : public TweenDriver {
public:
    ValueDriver(float from, float to, std::function<void(float)> set)
        : from_(from), to_(to), set_(std::move(set)) {}
    // Nothing to read: the start value was fixed when the tween was made, even if a delay follows.
    void begin() override {}
    void apply(float k) override {
        // An empty callback is accepted; the tween then just runs out its time.
        if (set_) set_(blend(from_, to_, k));
    }

private:
    float from_, to_;
    std::function<void(float)> set_;
};

class RotationDriver final : public TweenDriver {
public:
    RotationDriver(Transform* t, const Quat& to) : t_(t), to_(to) {}
    void begin() override { from_ = t_->localRotation(); }
    void apply(float k) override { t_->setLocalRotation(mixRotation(from_, to_, k)); }

private:
    Transform* t_;
    Quat from_ = math::identity();
    Quat to_;
};

class HeightDriver final : public TweenDriver {
public:
    HeightDriver(Transform* t, float to) : t_(t), to_(to) {}
    void begin() override { from_ = t_->position().y; }
    void apply(float k) override {
        Vec3 p = t_->position();  // x and z as they are now
        p.y = blend(from_, to_, k);
        t_->setPosition(p);
    }

private:
    Transform* t_;
    float from_ = 0.0f;
    float to_;
};

template <class D, class... Args>
Tween start(float duration, const Component* target, Args&&... args) {
    auto s = TweenSystem::current().add<D>(duration, std::forward<Args>(args)...);
    // Without a target both fields stay as add() left them, which is how value() makes a tween
    // that belongs to no object.
    if (target) {
        s->targetToken = target->lifeToken();
        s->targetObject = &target->gameObject();
    }
    return Tween(s);
}

template <class T, class Get, class Set>
Tween accessor(Component& target, Get get, Set set, const T& to, float duration) {
    // Only the getter is wrapped in std::function, as it runs just at the start; the setter runs
    // in every step and keeps its own type.
    return start<AccessorDriver<T, Set>>(duration, &target, std::function<T()>(std::move(get)),
                                         std::move(set), to);
}

}  // namespace

Tween Tweens::value(float from, float to, float duration, std::function<void(float)> onValue) {
    return start<ValueDriver>(duration, nullptr, from, to, std::move(onValue));
}

Tween Tweens::move(Transform& t, const Vec3& to, float duration) {
    Transform* p = &t;
    return accessor(
        t, [p] { return p->position(); }, [p](const Vec3& v) { p->setPosition(v); }, to, duration);
}

Tween Tweens::moveY(Transform& t, float toY, float duration) {
    // The first &t is the target whose life the tween follows, the second is the driver's own
    // argument.
    return start<HeightDriver>(duration, &t, &t, toY);
}

Tween Tweens::localMove(Transform& t, const Vec3& to, float duration) {
    Transform* p = &t;
    return accessor(
        t, [p] { return p->localPosition(); }, [p](const Vec3& v) { p->setLocalPosition(v); }, to, duration);
}

Tween Tweens::scale(Transform& t, const Vec3& to, float duration) {
    Transform* p = &t;
    return accessor(
        t, [p] { return p->localScale(); }, [p](const Vec3& v) { p->setLocalScale(v); }, to, duration);
}

Tween Tweens::localRotate(Transform& t, const Vec3& eulerDegrees, float duration) {
    // Turning the angles into a quaternion loses whole turns: from 0 to 350 degrees about one axis
    // the object turns 10 degrees backwards.
    return localRotate(t, math::euler(eulerDegrees), duration);
}

Tween Tweens::localRotate(Transform& t, const Quat& to, float duration) {
    // slerp needs unit quaternions, and at k = 1 this value is written to the Transform as it
    // stands.
    return start<RotationDriver>(duration, &t, &t, glm::normalize(to));
}

Tween Tweens::punchScale(Transform& t, const Vec3& amplitude, float duration) {
    Transform* p = &t;
    // The target is relative to the scale at the start, which is only known when it begins.
    class PunchDriver final : public TweenDriver {
    public:
        PunchDriver(Transform* t, Vec3 amp) : t_(t), amp_(amp) {}
        void begin() override { from_ = t_->localScale(); }
        // Here k is a share of the amplitude, not progress towards an end: scale 1 with amplitude
        // 0.2 gives 1.1 at k = 0.5 and 1 again at k = 0.
        void apply(float k) override { t_->setLocalScale(from_ + amp_ * k); }

    private:
        Transform* t_;
        Vec3 amp_;
        Vec3 from_{1.0f};
    };
    // Returning to the starting scale depends on an ease that finishes at 0; one that finishes at
    // 1 would leave the amplitude added.
    return start<PunchDriver>(duration, &t, p, amplitude).setEase(Ease::Punch);
}

Tween Tweens::vec2(Component& target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                   const Vec2& to, float duration) {
    return accessor(target, std::move(get), std::move(set), to, duration);
}

Tween Tweens::vec3(Component& target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                   const Vec3& to, float duration) {
    return accessor(target, std::move(get), std::move(set), to, duration);
}

int Tweens::cancelAll(const GameObject& go, bool complete) {
    return TweenSystem::current().cancelAll(go, complete);
}

int Tweens::cancelAll(const Component& c, bool complete) {
    // Reaches the tweens of the whole object, not just those started on this component.
    return cancelAll(c.gameObject(), complete);
}

bool Tweens::isTweening(const GameObject& go) {
    return TweenSystem::current().isTweening(go);
}

std::size_t Tweens::activeCount() {
    return TweenSystem::current().activeCount();
}

}  // namespace eng
