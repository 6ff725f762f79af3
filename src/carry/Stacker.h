#pragma once
// Hands out the places of a stack: items go to the columns in turn, each one a fixed spacing
// above the one below it in its column (world up), and places are taken back in reverse order.
#include <vector>

#include "core/GameObjects.h"

namespace game {

class Stacker : public Component {
public:
    int _which = 0;
    // Items per column; its length is the number of columns (no more than the places).
    std::vector<int> i;
    std::vector<Ref<Transform>> _place;
    Vec3 _choosedPose{0.0f};

    void Place(std::vector<Ref<Transform>> places) { _place = std::move(places); }
    const std::vector<Ref<Transform>>& Place() const { return _place; }

    void start() override;

    // The next place, `_distanceVertical` above the last item of its column.
    Vec3 GetStackPos(float _distanceVertical);
    // Takes the last place back: the next GetStackPos hands it out again.
    void backStackpose();

    void IncreaseWhich();
    void SetPsoeOfCollectible(Transform& collectible);
    void ResetPos();
    void DecreasePose() {}
};

}  // namespace game
