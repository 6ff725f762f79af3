#pragma once
// The juice maker: every goblin delivered to its intake makes one bottle of the goblin's level.
// A new bottle appears at the generation point and glides to the next free place of the output
// stack, where it waits; a label counts the waiting bottles and the machine's hammer bobs while
// bottles are being made. In the hand-over area ("Juice"), with no goblins on board, the
// waiting bottles go onto the carried stack one per frame, top first. The number waiting is
// saved, so the output stack is rebuilt after a restart.
#include <vector>

#include "core/GameObjects.h"

namespace eng {
class WorldText;
}

namespace game {

class Stacker;
class StackController;
class Waiter;

class Juicmaker : public Component {
public:
    static inline Channel<> _OnJuiceCollected;

    std::vector<Ref<Transform>> _place;
    Ref<Transform> _placeOfGeneration;
    float _distanceVertical = 0.35f;
    float _duration = 0.4f;
    const eng::Prefab* _bottlePf = nullptr;
    std::vector<Ref<GameObject>> SpawnedObj;
    int j = 0;
    int l = 0;
    Ref<game::Stacker> _stacker;
    Ref<GameObject> _hammerJuiceMaker;
    float Y = 0.6f;
    float _startY = 0.0f;
    float _durationOfHammer = 0.25f;
    Ref<game::StackController> _stackController;
    bool _startOfGame = true;
    Ref<eng::WorldText> _textOnJuiceMaker;
    Ref<game::Waiter> wiater;
    bool _isRunnnig = false;
    Ref<GameObject> g;

    void Place(std::vector<Ref<Transform>> places) { _place = std::move(places); }
    void PlaceOfGeneration(Transform* t) { _placeOfGeneration = t; }
    float DistanceVertical() const { return _distanceVertical; }
    int J() const { return j; }
    game::Stacker* Stacker() const { return _stacker.get(); }
    GameObject* HammerJuiceMaker() const { return _hammerJuiceMaker.get(); }
    void HammerJuiceMaker(GameObject* hammer) { _hammerJuiceMaker = hammer; }
    eng::WorldText* TextOnJuiceMaker() const;
    void TextOnJuiceMaker(eng::WorldText* label);

    void start() override;

    void Spawnbottle();
    void Save(int i);
    Routine Destack();
    void SetPose();
    void SetPoseCollectible();
    void LoopjuicemakerHammer();
    void ResetLean();

private:
    void ShowCount();
    bool idle_ = false;
};

}  // namespace game
