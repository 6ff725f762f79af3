#pragma once
// One goblin army: spawns a goblin per formation point (from the pool), walks them onto their
// points, and reports once when it is complete.
#include <vector>

#include "core/GameObjects.h"

namespace game {

class FormationBase;
class BoxFormation;

class ExampleArmy : public Component {
public:
    static inline Channel<ExampleArmy*> OnSpawnFinish;
    // The army has stopped for good: the loading panel goes (the scene hands it to the UI manager).
    static inline Channel<> OnLoadingOver;

    Ref<game::FormationBase> _formation;
    Ref<game::BoxFormation> boxFormation;
    const eng::Prefab* _unitPrefab = nullptr;
    float _unitSpeed = 2.0f;
    std::vector<Ref<GameObject>> _spawnedUnits;
    std::vector<Vec3> _points;
    Ref<Transform> _parent;
    bool _once = false;
    int Count = 0;

    ExampleArmy();
    game::FormationBase* Formation();
    void Formation(game::FormationBase* f) { _formation = f; }

    void update() override { SetFormation(); }
    void call();
    void SetFormation();
    void Disable();
    void despan();
    void Generate();

private:
    void Spawn1(const std::vector<Vec3>& points);
    void Kill(int num);
};

// Components without behaviour that army templates may carry.
class Army : public Component {};
class rt : public Component {};

// Exercises the pool: takes four instances, returns them a second later, and so on.
class tt : public Component {
public:
    const eng::Prefab* pf = nullptr;
    std::vector<Ref<GameObject>> xx;

    tt();
    void start() override;
    void s();
    void Generate();
};

}  // namespace game
