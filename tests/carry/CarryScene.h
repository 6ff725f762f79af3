#pragma once
// The game scene for the carrying loop's cases: the stack, the juice maker and the first area's
// stations, with helpers to make goblin bodies and to walk the player in and out of the areas.
#include <memory>
#include <string>

#include "carry/Juicmaker.h"
#include "carry/StackController.h"
#include "content/Stations.h"
#include "core/GameFlowService.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "platform/pool/ObjectPool.h"
#include "platform/storage/Prefs.h"
#include "support/GameScene.h"
#include "support/Play.h"

namespace test {

inline game::StackController& stack() {
    return game::GameFlowService::Instance->StackController.require();
}
inline game::Juicmaker& juice() {
    return *stack().JuiceMaker();
}
inline int pref(const std::string& key) {
    return eng::Prefs::getInt(key);
}

// A goblin body of this level, as the stack takes them, lying near the player.
inline eng::GameObject* newBody(int level) {
    eng::GameObject* go = eng::ObjectPool::current().take(
        content::stackGoblinPrefab(), playerPosition() + eng::Vec3(0, 0, 30), eng::math::identity());
    auto* lvl = go->getComponent<game::CollectibleLvl>();
    lvl->SetLvl(level);
    lvl->SetColor(level);
    return go;
}

inline int levelOf(const eng::GameObject& item) {
    if (auto* b = item.getComponent<game::BottleLevel>()) return b->Lvl();
    return item.getComponent<game::CollectibleLvl>()->Lvl();
}

class CarryScene {
public:
    TempDir dir;
    std::unique_ptr<GameScene> t;

    // A fresh engine on the same folder (a restart), before the game scene is built.
    GameScene& open() {
        t.reset();
        t = std::make_unique<GameScene>(dir.path());
        return *t;
    }
    // Builds the game scene and lets it start.
    void begin() {
        t->start(GameScene::kAllLevels);
        t->step(3);
    }
    void launch() {
        open();
        begin();
    }

    // Puts the player in the middle of an area of the level's stations (by object name:
    // "SellArea", "JuiceArea", "ExchangeArea"), or back at the start, and lets the physics see it.
    void walkInto(const char* area) {
        eng::GameObject* go = t->world().findObject(area);
        moveTo(go->transform().position());
    }
    void walkAway() { moveTo(eng::Vec3(0.0f, 0.0f, 60.0f)); }
    void moveTo(const eng::Vec3& at) {
        player().TransformPlayer().setPosition(at);
        t->step();
    }

    // Takes bodies of these levels on board, one call per body.
    void carry(std::initializer_list<int> levels) {
        for (int l : levels)
            stack().ScaleDown(newBody(l));
    }
    // Carries goblins of these levels to the juice maker and waits for their bottles.
    void makeBottles(std::initializer_list<int> levels) {
        carry(levels);
        t->run(0.5);  // the flights onto the stack
        walkInto("SellArea");
        t->run(1.0);
        walkAway();
    }
};

}  // namespace test
