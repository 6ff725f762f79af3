#include "content/StateDump.h"

#include "content/Scenes.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "formations/ArmyLoader.h"
#include "formations/BoxFormation.h"
#include "formations/ExampleArmy.h"
#include "goblins/EnemyDistanceController.h"
#include "goblins/EnemyStateMachine.h"
#include "platform/app/Engine.h"
#include "platform/frame/FrameStats.h"
#include "platform/headless/HeadlessBackend.h"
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

// The goblins of the stage's armies: standing (the goblin is up), lying (its body is on the
// ground) and gone (neither: picked up, or vanished on a replay).
nlohmann::json goblinState() {
    auto* flow = game::GameFlowService::Instance.get();
    game::ArmyLoader* loader = flow ? flow->ArmyLoader.get() : nullptr;
    if (!loader) return nullptr;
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
            else if (body && body->activeInHierarchy())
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

// What the last frame drew (or, headless, would have drawn): counted from its draw lists the same
// way in both backends. A headless run builds them only when asked, so a run that did not ask
// for its last frame (stopped by a signal, say) has them built now.
nlohmann::json renderState(eng::Engine& engine) {
    if (auto* headless = dynamic_cast<eng::HeadlessBackend*>(&engine.backend()))
        if (headless->lastBuiltFrame() != eng::Time::frameCount()) headless->buildNow(engine);
    const eng::RenderFrame* frame = engine.backend().lastRenderFrame();
    if (!frame) return nullptr;
    const eng::FrameStats s = eng::FrameStats::count(*frame);
    return nlohmann::json{{"drawCalls", s.drawCalls},
                          {"instances", s.instances},
                          {"triangles", s.triangles},
                          {"uiDrawCalls", s.uiDrawCalls}};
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

    return nlohmann::json{
        {"prefs", prefs},
        {"records", records},
        {"frameCount", eng::Time::frameCount()},
        {"gameTime", eng::Time::timeAsDouble()},
        {"objectsAlive", engine.world().objectCount()},
        {"scene", engine.scenes().activeName()},
        {"player", playerState()},
        {"goblins", goblinState()},
        {"render", renderState(engine)},
    };
}

}  // namespace content
