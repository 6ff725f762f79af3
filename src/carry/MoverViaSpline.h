#pragma once
// The carrier: flies one item from where it is to a target point along a three-knot path on its
// own spline, and reports the arrival to the carried stack. Carriers are pooled, one per item in
// flight.
//
// A flight that cannot finish is ended rather than left hanging: an item that is destroyed on
// the way gives its carrier back at once; an item another carrier has taken over is left to
// that carrier; and a flight still short of its end some time after its path animator should
// have landed it (`_landingGrace` seconds past the animator's duration) is landed where it
// was going and booked as an arrival. So no carrier stays out of the pool for ever.
#include <array>

#include "core/GameObjects.h"
#include "platform/spline/BezierKnot.h"

namespace eng {
class SplineContainer;
class SplineAnimate;
}  // namespace eng

namespace game {

class MoverViaSpline : public Component {
public:
    bool _isDeactive = false;
    Ref<GameObject> Object;
    Ref<Transform> _topOfCharacter;
    Vec3 _target{0.0f};
    std::array<Ref<Transform>, 3> _node;
    Ref<eng::SplineContainer> _splineContainer;
    std::array<eng::BezierKnot, 3> bezierKnot;
    Ref<eng::SplineAnimate> splinefollower;
    // Seconds past the path animator's duration after which a flight short of its end lands.
    float _landingGrace = 0.5f;

    void start() override;
    void update() override;

    // Builds the path from the item to the world point target.
    void GetPath(GameObject* obj, const Vec3& target);
    // Starts the item's path animator on this carrier's spline.
    void MoveSpline(GameObject* obj);
    void Despawn();

    void setValues(Transform* topOfcharacter, bool isDeactive);
    void GetPath2(GameObject* obj, const Vec3& target);
    void MoveSpline2(GameObject* obj);

    // A flight is under way (from MoveSpline until the carrier goes back to the pool).
    bool Flying() const { return flying_; }

private:
    void finish();
    void giveBack();
    bool missingLinks_ = false;
    bool flying_ = false;
    double deadline_ = 0.0;
};

}  // namespace game
