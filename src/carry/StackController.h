#pragma once
// The stack the player carries on its back: goblin bodies (kind 0) or juice bottles (kind 1),
// never both. Items come on board when the player touches a body or the juice maker hands a
// bottle over, fly to their place on the stack, and fly off one per frame to the juice maker
// (goblins, at a "SellArea") or the sell point (bottles, at an "ExchangeArea"). The carried
// counts are saved, so the stack is rebuilt after a restart; they change when an item lands,
// not when it leaves the stack.
#include <array>
#include <vector>

#include "core/GameChannels.h"
#include "core/GameObjects.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class Juicmaker;
class MoverViaSpline;
class Stacker;

class StackController : public Component {
public:
    static inline Channel<int> OnReachedShop;
    static inline Channel<GameObject*>& OnReachedObjToShop = channels::OnReachedObjToShop;
    static inline Channel<GameObject*>& OnReachedObjToJuiceMaker = channels::OnReachedObjToJuiceMaker;
    static inline Channel<int> OnReachedJuiceMaker;
    // A sold bottle paid this many coins (the scene hands it to the level progress).
    static inline Channel<int> OnBottlePaid;
    // The coins fly to the counter (the scene hands it to the coin flight on the screen).
    static inline Channel<> OnCoinFlight;

    // What the scene builder gives the stack: its places, templates, spacing and effects.
    void BasePositioin(Transform* t) { _basePositioin = t; }
    void TopOfCharacter(Transform* t) { _topOfCharacter = t; }
    void Parent(Transform* t) { _parent = t; }
    void Stacker(game::Stacker* s);
    void TargetScale(std::vector<Vec3> scales) { _targetScale = std::move(scales); }
    void DistanceBetweenVerticalCollectibles(std::vector<float> spacing) {
        _distanceBetweenVerticalCollectibles = std::move(spacing);
    }
    void CollectibleObj(std::array<const eng::Prefab*, 2> templates) { _collectibleObj = templates; }
    void MoverViaSplinePf(const eng::Prefab* carrier) { moverViaSplinePf = carrier; }
    void ParticleSystem(eng::ParticleSystem* sparkle);
    void JuiceMaker(Juicmaker* juice);

    Transform* BasePositioin() const { return _basePositioin.get(); }
    void CollectArea(Transform* t) { _collectArea = t; }
    Transform* Parent() const { return _parent.get(); }
    const std::vector<Vec3>& TargetScale() const { return _targetScale; }
    const std::vector<float>& DistanceBetweenVerticalCollectibles() const {
        return _distanceBetweenVerticalCollectibles;
    }
    int MaxCollected() const { return _maxCollected; }
    void MaxCollected(int v) { _maxCollected = v; }
    const std::array<int, 2>& CurrentCollected() const { return _currentCollected; }
    void TargetTransform(std::vector<Ref<Transform>> targets) { _targetTransform = std::move(targets); }
    Juicmaker* JuiceMaker() const { return _juiceMaker.get(); }
    int AdedMoney() const { return _adedMoney; }
    void AdedMoney(int v) { _adedMoney = v; }
    bool IsInArea() const { return _isinArea; }
    void IsInArea(bool v) { _isinArea = v; }

    Transform* CollectArea() const { return _collectArea.get(); }
    const std::vector<Ref<Transform>>& TargetTransform() const { return _targetTransform; }
    eng::ParticleSystem* ParticleSystem() const { return _particleSystem.get(); }
    // The items on the back, bottom first; the counts change with them (when an item lands).
    const std::vector<Ref<GameObject>>& CollectedObjs() const { return _collectedObjs; }
    // The carried kind and the saved one differ (a restart must rebuild the stack).
    bool Diffrence() const { return _diffrence; }

    StackController();
    void start() override;

    void ScaleDown(GameObject* collectible);
    void Selll(GameObject* area);
    void DecreaseCollectedAndSave(GameObject* collected);
    void ADDCOINT(GameObject* Collected);
    void d();

    void LevelFinished();
    void SetParent(Transform* TriggeredObj);
    void PlayParticle();
    void StopParticle();
    void SaveBottlesColor();
    void SetColumnSize();

    // Coins a sold bottle of this level pays: 2^(level - 1), 0 below level 1, saturating at the
    // largest 32-bit value.
    static int BottleValue(int level);

    // Items flown off the stack that have not landed yet, in launch order.
    const std::vector<Ref<GameObject>>& InDelivery() const { return inDelivery_; }
    // Times the coin flight was started (a delivery of bottles plays it when it is paid).
    int CoinFlightsStarted() const { return coinFlights_; }
    // A delivered item that came from one of the stack's templates goes back to the pool.
    void Release(GameObject* item);

private:
    // The stack's state: the carried counts, the items on the back and in flight, and the
    // bookkeeping of the columns change only together, through the operations above.
    Ref<eng::ParticleSystem> _particleSystem;
    Ref<Transform> _basePositioin;
    Ref<Transform> _collectArea;
    std::vector<Ref<GameObject>> _baseTransfrom;
    std::vector<Ref<GameObject>> _collectedObjs;  // CollectedObjs
    Ref<Transform> _parent;
    Ref<GameObject> _collectible;
    std::vector<int> i;
    int which = 0;
    std::vector<Vec3> _targetScale = {Vec3(1.0f), Vec3(1.0f)};
    std::vector<float> _distanceBetweenVerticalCollectibles = {0.45f, 0.35f};
    int _maxCollected = 0;
    Ref<Transform> _topOfCharacter;
    std::array<int, 2> _currentCollected{0, 0};
    std::vector<Ref<Transform>> _targetTransform;
    std::array<const eng::Prefab*, 2> _collectibleObj{nullptr, nullptr};
    Ref<GameObject> g;
    Vec3 ANGLE{0.0f};
    std::vector<Ref<GameObject>> CollectibleListInstance;
    int triggeredNum = 0;
    int _collected_which = 0;
    std::vector<Ref<GameObject>> Objects;
    int _collectedObjsCount = 0;
    Ref<game::Juicmaker> _juiceMaker;
    const eng::Prefab* moverViaSplinePf = nullptr;
    int _adedMoney = 0;
    bool _isinArea = false;
    Ref<game::MoverViaSpline> gg;
    Ref<game::Stacker> _stacker;
    bool _diffrence = false;
    int xxx = 0;
    int Counter = 0;
    bool loadingCollectibles = false;

    bool Control(GameObject* collectible);
    void SaveNumOfCollected(int count);
    void SetPoseOfCollectible();
    void SetposOfCollectibleObj(GameObject* collectible);
    void SetposOfCollectibleAtFirstOfGame(GameObject* collectible);
    void GenerateCollectible(const eng::Prefab& obj, int collected, int x);
    void Rebuild(int kind);
    void ColumnBookkeeping();
    void ScaleUp();
    void Orient(GameObject& item, int kind);
    Routine MoveToStackArea();
    void DeactiveAllCollectibles();
    void PlayCoinFlight();
    bool CheckLinks();

    bool idle_ = false;
    std::vector<Ref<GameObject>> inDelivery_;
    int coinFlights_ = 0;
};

}  // namespace game
