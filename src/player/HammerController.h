#pragma once
// The hammer's size, damage and the carrying capacity, from the saved upgrade counts.
#include "core/GameObjects.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class HammerController : public Component {
public:
    // The carrying capacity, each time it is worked out (the scene hands it to the stack).
    static inline Channel<int> OnCapacityChanged;

    Ref<Transform> _startPoseOfHammer_Animation;
    Ref<Transform> _pivotPoint;
    Ref<Transform> _Character;
    Vec3 _currentPivotScale{1.0f};
    Ref<Transform> _conKillArea;
    Ref<eng::MeshRenderer> _goblin;
    Vec3 _startScaleOfPivot{1.0f};
    Vec3 _Pivot{0.0f};
    Ref<Transform> _hamemrScale;
    float _multiplierScaleOfHeadHammer = 0.15f;
    Ref<Transform> _damageAreaScale;
    Ref<Transform> _inheritanceAreaCone;
    Vec3 _startScaleHammer{1.0f};
    Vec3 _startScaleDamageArea{1.0f};
    float _multiplierScale = 1.1f;
    float _yIncrease = 0.0f;
    float _startY = 0.0f;
    float _multiplierDamage = 1.1f;
    float _damageAmount = 0.0f;
    float _startDamage = 2.0f;
    int _maxCapacity = 0;
    int _startCapacity = 4;
    int _multiplierCapacity = 2;

    Transform* PivotPoint() const { return _pivotPoint.get(); }
    Transform* Character() const { return _Character.get(); }
    const Vec3& CrrentPivotScale() const { return _currentPivotScale; }
    Transform* ConKillArea() const { return _conKillArea.get(); }
    float DamageAmount() const { return _damageAmount; }
    int MaxCapacity() const { return _maxCapacity; }

    void Run();
    void UpgradeCapacity();
    void UpgradeDamageHammer();
    void UpgradeHamerScale();
};

}  // namespace game
