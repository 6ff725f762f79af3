#pragma once
// The coin flight after a delivery of bottles has been paid: coin images burst out on the screen
// where the sell point is, scatter and spin, then fly together to the HUD's coin counter; each
// one that lands tells the counter the new total.
#include <vector>

#include "core/GameObjects.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

namespace game {

class MoneyCollectionVfx : public Component {
public:
    float minTimeToSpread = 0.25f;
    float maxTimeToSpread = 0.6f;
    int type = 6;  // the tweens' ease by number (6: out-quad)
    Ref<eng::RectTransform> targetRect;
    Ref<Transform> vfxImageParent;
    std::vector<Ref<eng::RectTransform>> vfxImages;
    Ref<GameObject> moneyIcon;
    Ref<GameObject> moneyText;
    Vec4 uColor{255.0f, 255.0f, 255.0f, 255.0f};
    int counter = 0;
    int money = 0;

    Transform* WorldTarget() const { return worldTarget.get(); }
    void WorldTarget(Transform* t) { worldTarget = t; }

    void start() override;

    void PlayCollectVfx();
    // A pulse of the coin icon and text, three times from a counter of 0.
    void ScaleUp();
    // Coin images on their way (shown), for the state dump and tests.
    int CoinsInFlight() const;

private:
    Routine MoveToTarget();
    void AddCoinUi(eng::RectTransform& image);
    bool linksPresent();

    Ref<Transform> worldTarget;
    float flowDelay = 0.6f;  // the pause between the burst and the flight
    Ref<eng::Camera> mainCamera;
    eng::RoutineId moveToTarget_ = 0;
    bool idle_ = false;
};

}  // namespace game
