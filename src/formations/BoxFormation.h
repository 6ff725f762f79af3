#pragma once
// The grid formation armies stand in: W columns along x, D rows along z, odd rows shifted.
#include "formations/FormationBase.h"

namespace game {

class BoxFormation : public FormationBase {
public:
    int _unitWidth = 5;
    int _unitDepth = 5;
    bool _hollow = false;
    float _nthOffset = 0.0f;

    BoxFormation() { Spread = 1.0f; }

    int UnitWidth() const { return _unitWidth; }
    void UnitWidth(int w) { _unitWidth = w; }
    int UnitDepth() const { return _unitDepth; }
    void UnitDepth(int d) { _unitDepth = d; }

    std::vector<Vec3> EvaluatePoints() override;
};

}  // namespace game
