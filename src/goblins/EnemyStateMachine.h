#pragma once
// A goblin: its identity number, health and level, the hammer's damage, and on defeat the swap
// from the standing goblin to its lying body.
#include "core/GameObjects.h"
#include "core/HammerTarget.h"

namespace game {

class CollectibleLvl;
class VfxController;
class ColorChanger;
class ColorController;

class EnemyStateMachine : public Component, public HammerTarget {
public:
    int id = 0;
    Ref<game::CollectibleLvl> collectibleLvl;
    Ref<game::VfxController> vfxControler;
    Ref<game::ColorChanger> colorChanger;
    Ref<GameObject> _deformedEenmy;
    Ref<game::ColorController> _colorController;
    float _health = 0.0f;
    float _lvl = 0.0f;
    // Down: defeated in this run or restored lying from the saved list. A goblin goes down once,
    // however often its id is listed or hit.
    bool _down = false;

    int ID() const { return id; }
    float Health() const { return _health; }
    float Lvl() const { return _lvl; }
    GameObject* DeformedEnemy() const { return _deformedEenmy.get(); }
    void DeformedEnemy(GameObject* go) { _deformedEenmy = go; }
    // The level handed to other components: the float level truncated toward zero.
    int LevelAsInt() const { return static_cast<int>(_lvl); }
    bool IsDown() const { return _down; }

    EnemyStateMachine();
    void start() override;

    void Damage();
    // The hammer's hit: the damage, then the sparks.
    void HammerHit() override;
    void ControlHealth(float damageAmount);
    void SaveStack();
    void ScaleDown();
    void NullParent();
    void ActivateDeformGameObj();
    void KillEnemy(int savedId);
    void DestroyEnemy(int savedId);
    void SetColor();
};

}  // namespace game
