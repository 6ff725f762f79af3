#pragma once
// Creates the stage's goblin armies from the per-stage tables, lets them spawn one after
// another, and hands each goblin its starting health and the running id offset.
#include <array>
#include <vector>

#include "core/GameObjects.h"

namespace game {

class CollectiblePositionloader;
class BoxFormation;
class ExampleArmy;

class ArmyLoader : public Component {
public:
    static constexpr int kStages = 10;
    static constexpr int kArmiesPerStage = 2;
    static inline int SoldiersCount = 0;
    static inline const StaticReset SoldiersCountReset{[] { SoldiersCount = 0; }};

    Ref<game::CollectiblePositionloader> positionloader;
    float _distanceBetweenArmies = 0.0f;
    Ref<Transform> _parent;
    Ref<Transform> _exmapleArmyPlace;
    Ref<game::BoxFormation> _boxFormation;
    std::vector<int> _width;
    std::vector<int> _length;
    std::array<std::array<int, kArmiesPerStage>, kStages> _health{};
    std::vector<int> _armyNum;
    const eng::Prefab* _exampleArmy = nullptr;
    std::vector<float> _spread;
    int _stage = 1;
    int _allSoldiersCount = 0;
    std::vector<int> _countOFSoldiersInArmies;
    std::vector<Ref<game::ExampleArmy>> newExampleARmyArray;
    std::vector<Ref<game::ExampleArmy>> OldExampleArmyArray;
    int selcetedArmy = 0;
    int counter = 0;
    int i = 0;

    game::CollectiblePositionloader* Positionloader() const { return positionloader.get(); }
    void Parent(Transform* t) { _parent = t; }
    void ExmapleArmyPlace(Transform* t) { _exmapleArmyPlace = t; }
    int AllSoldiersCount() const { return _allSoldiersCount; }
    void AllSoldiersCount(int v) { _allSoldiersCount = v; }
    const std::vector<int>& CountOFSoldiersInArmies() const { return _countOFSoldiersInArmies; }

    void awake() override;
    void onEnable() override;
    void ActivateExamplArmies();
    float GetHealth();
    void Calll();
    void DespawnBeforeArmy();

private:
    void SetHealthes();
    void SetProperties(game::BoxFormation& box);
    void Resett();
    void LLL();
    // Table lookups that stay inside the tables (the last entry beyond them, logged once).
    std::size_t stageIndex(std::size_t tableSize, const char* table) const;
};

}  // namespace game
