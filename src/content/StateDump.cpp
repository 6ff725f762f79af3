#include "content/StateDump.h"

#include "carry/Juicmaker.h"
#include "carry/StackController.h"
#include "content/Scenes.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "formations/ArmyLoader.h"
#include "formations/BoxFormation.h"
#include "formations/ExampleArmy.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "goblins/EnemyDistanceController.h"
#include "goblins/EnemyStateMachine.h"
#include "platform/app/Engine.h"
#include "platform/storage/RecordFile.h"
#include "platform/time/Time.h"
#include "player/Booster.h"
#include "player/PlayerStateMachine.h"

namespace content {
namespace {

nlohmann::json playerState() {
    auto* flow = game::GameFlowService::Instance.get();
    game::PlayerStateMachine* psm = flow ? flow->PlayerStateMachine.get() : nullptr;
    if (!psm) return nullptr;
    const eng::Vec3 p = psm->TransformPlayer().position();
    nlohmann::json j{{"position", {p.x, p.y, p.z}},
                     {"state", psm->PlayerCurrentState() ? psm->PlayerCurrentState()->Name() : "none"},
                     {"speed", psm->Speed()},
                     {"closeCount", psm->EnemyDistanceController().Count()}};
    if (auto* booster = flow->Booster.get()) {
        j["rage"] = booster->FillAmount();
        j["rageMode"] = booster->RageMode();
    }
    return j;
}

// A body on the player's stack, on its way there, or flying off it.
bool carried(const eng::GameObject& body, const game::StackController* stack) {
    if (!stack) return false;
    const eng::Transform* base = stack->BasePositioin();
    if (base && body.transform().isChildOf(*base)) return true;
    for (auto& item : stack->InDelivery())
        if (item.get() == &body) return true;
    return false;
}

// The goblins of the stage's armies: standing (the goblin is up), lying (its body is on the
// ground) and gone (neither: picked up, or vanished on a replay).
nlohmann::json goblinState() {
    auto* flow = game::GameFlowService::Instance.get();
    game::ArmyLoader* loader = flow ? flow->ArmyLoader.get() : nullptr;
    if (!loader) return nullptr;
    const game::StackController* stack = flow->StackController.get();
    int standing = 0, lying = 0, gone = 0;
    for (auto& armyRef : loader->newExampleARmyArray) {
        game::ExampleArmy* army = armyRef.get();
        if (!army) continue;
        for (auto& unitRef : army->_spawnedUnits) {
            eng::GameObject* unit = unitRef.get();
            if (!unit) continue;
            auto* esm = unit->getComponent<game::EnemyStateMachine>();
            eng::GameObject* body = esm ? esm->DeformedEnemy() : nullptr;
            if (unit->activeInHierarchy())
                ++standing;
            else if (body && body->activeInHierarchy() && !carried(*body, stack))
                ++lying;
            else
                ++gone;
        }
    }
    nlohmann::json j{{"standing", standing},
                     {"lying", lying},
                     {"gone", gone},
                     {"AllSoldiersCount", loader->AllSoldiersCount()},
                     {"stage", loader->_stage}};
    if (auto* events = flow->gameEvents.get()) {
        j["EnemyId"] = events->saveGameData.EnemyId;
        j["EnemyDeadId"] = events->saveGameData.EnemyDeadId;
    }
    return j;
}

int levelOf(const eng::GameObject& item) {
    if (auto* bottle = item.getComponent<game::BottleLevel>()) return bottle->Lvl();
    if (auto* body = item.getComponent<game::CollectibleLvl>()) return body->Lvl();
    return 0;
}

// What the player carries (the items on the stack bottom first, then those flying off it, which
// count until they land), what waits at the juice maker, and the goblins on their way into it.
void addCarrying(nlohmann::json& economy) {
    auto* flow = game::GameFlowService::Instance.get();
    const game::StackController* stack = flow ? flow->StackController.get() : nullptr;
    if (!stack) {
        economy["carried"] = nullptr;
        economy["capacity"] = nullptr;
        economy["bottlesWaiting"] = nullptr;
        economy["juiceMakerQueue"] = nullptr;
        return;
    }
    const auto& counts = stack->CurrentCollected();
    const char* kind = counts[0] > 0 ? "goblin" : (counts[1] > 0 ? "bottle" : "none");
    nlohmann::json levels = nlohmann::json::array();
    int toJuiceMaker = 0;
    for (auto& ref : stack->CollectedObjs)
        if (const eng::GameObject* item = ref.get()) levels.push_back(levelOf(*item));
    for (auto& ref : stack->InDelivery())
        if (const eng::GameObject* item = ref.get()) {
            levels.push_back(levelOf(*item));
            if (!item->getComponent<game::BottleLevel>()) ++toJuiceMaker;
        }
    economy["carried"] = {{"kind", kind}, {"count", std::max(counts[0], counts[1])}, {"levels", levels}};
    economy["capacity"] = stack->MaxCollected();
    const game::Juicmaker* juice = stack->JuiceMaker();
    economy["bottlesWaiting"] = juice ? nlohmann::json(juice->J()) : nlohmann::json(nullptr);
    economy["juiceMakerQueue"] = toJuiceMaker;
}

}  // namespace

nlohmann::json dumpState(eng::Engine& engine) {
    nlohmann::json prefs = nlohmann::json::object();
    for (auto& [k, v] : engine.prefs().values())
        prefs[k] = v;

    nlohmann::json records = nlohmann::json::object();
    for (auto& name : savedFileNames()) {
        try {
            auto rec = eng::record_file::readDecoded(game::GameLoader::PathOf(name));
            records[name] = rec ? eng::record_codec::toJson(*rec) : nlohmann::json(nullptr);
        } catch (const eng::RecordError& e) {
            records[name] = {{"error", e.reason()}};
        }
    }

    nlohmann::json economy = nlohmann::json::object();
    addCarrying(economy);

    return nlohmann::json{
        {"prefs", prefs},
        {"records", records},
        {"frameCount", eng::Time::frameCount()},
        {"gameTime", eng::Time::timeAsDouble()},
        {"objectsAlive", engine.world().objectCount()},
        {"scene", engine.scenes().activeName()},
        {"player", playerState()},
        {"goblins", goblinState()},
        {"economy", economy},
    };
}

}  // namespace content
