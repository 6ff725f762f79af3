/*
 * Collects one JSON snapshot of the running game. dumpState reads the prefs and record files
 * itself and takes the other sections from helpers, which reach live objects through the service
 * singletons or a scene search. The world and economy sections are built in two steps: one
 * function creates the object, a second adds keys to it. Helpers check for missing objects and put
 * null, zero or an empty list in their place, so a dump can be taken before the scene is complete.
 * renderState can do more than read, as it may have a headless backend build a frame.
 */
#include "content/StateDump.h"

#include "carry/Juicmaker.h"
#include "carry/StackController.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/SaveData.h"
#include "core/Services.h"
#include "formations/ArmyLoader.h"
#include "formations/BoxFormation.h"
#include "formations/ExampleArmy.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "goblins/EnemyStateMachine.h"
#include "platform/analytics/EventLog.h"
#include "platform/animation/Animator.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/frame/FrameStats.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/storage/RecordFile.h"
#include "platform/storage/SaveStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "player/Booster.h"
#include "player/EnemyDistanceController.h"
#include "player/HammerController.h"
#include "player/PlayerStateMachine.h"
#include "presentation/HudController.h"
#include "presentation/MoneyCollectionVfx.h"
#include "presentation/SettingSwitch.h"
#include "presentation/UiManager.h"
#include "store/SkinShop.h"
#include "store/StoreController.h"
#include "tutorial/TutiralStateMachine.h"
#include "world/InteractableDoor.h"
#include "world/LevelProgress.h"
#include "world/NewAreaChanger.h"

namespace content {
namespace {

nlohmann::json playerState() {
    auto* flow = game::GameFlowService::Instance.get();
    game::PlayerStateMachine* psm = flow ? flow->PlayerStateMachine.get() : nullptr;
    // Without a player the whole section is null. Past this point the hammer, booster and health
    // keys are added only if their objects exist, so a reader must allow for missing keys.
    if (!psm) return nullptr;
    const eng::Vec3 p = psm->TransformPlayer().position();
    nlohmann::json j{{"position", {p.x, p.y, p.z}},
                     {"state", psm->PlayerCurrentState() ? psm->PlayerCurrentState()->Name() : "none"},
                     {"speed", psm->Speed()},
                     {"closeCount", psm->EnemyDistanceController().Count()}};
    // The player was reached through flow, so flow cannot be null here.
    if (auto* hammer = flow->HammerController.get()) j["hammerDamage"] = hammer->DamageAmount();
    if (auto* booster = flow->Booster.get()) {
        j["rage"] = booster->FillAmount();
        j["rageMode"] = booster->RageMode();
    }
    // Health and knock-downs are held by the HUD component, which is found by searching the scene
    // and not through flow.
    if (auto* health = eng::findObjectOfType<game::HudController>()) {
        j["health"] = health->_health;
        j["knockDowns"] = health->KnockDowns();
    }
    j["stunned"] = psm->Stunned();
    return j;
}

// A body on the player's stack, on its way there, or flying off it.
bool carried(const eng::GameObject& body, const game::StackController* stack) {
    // With no stack nothing counts as carried, so goblinState reports an active body as lying.
    if (!stack) return false;
    // Two tests are needed: a body on the stack hangs somewhere under its base, while one in
    // flight is recognised by its place in the delivery list.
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
            // The order of the tests matters: an active unit is standing whatever its body does,
            // and a carried body falls through to gone although it is active. Take five units: two
            // are active, one has a body on the ground, one has a body on the stack, and one has
            // an inactive body. That gives standing 2, lying 1, gone 2. Each unit that still
            // exists is counted once, so the three numbers add up to the units found.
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
    // These two ids are left out, not set to null, when there is no events object.
    if (auto* events = flow->gameEvents.get()) {
        j["EnemyId"] = events->saveGameData.EnemyId;
        j["EnemyDeadId"] = events->saveGameData.EnemyDeadId;
    }
    return j;
}

// The live virtual camera's name: the brain's choice when one drives the real camera.
nlohmann::json liveCameraName() {
    auto* brain = eng::findObjectOfType<eng::CameraBrain>();
    eng::VirtualCamera* live = brain ? brain->liveCamera() : nullptr;
    // Covers both a scene without a brain and a brain that has no live camera.
    if (!live) live = eng::CameraBrain::chooseLive();
    return live ? nlohmann::json(live->gameObject().name()) : nlohmann::json(nullptr);
}

// This run's analytics events without their wall-clock stamps: the same seed and input give
// the same dump (the log on disk keeps the stamps).
nlohmann::json eventsOfThisRun() {
    // This is a separate JSON value, so erasing the stamps below leaves the log's own events as
    // they were.
    nlohmann::json events = eng::EventLog::thisRun();
    // Erasing by key throws on a JSON value that is not an object, hence the check; other entries
    // pass through unchanged.
    for (auto& e : events)
        if (e.is_object()) e.erase("utc");
    return events;
}

// Presentation and reporting: camera, sound, analytics and the gear menu's settings.
// Where the game stands in its row of areas: the level, the areas built, the current one's
// doors, and the tutorial's stage and keys.
void addProgression(nlohmann::json& world) {
    auto* flow = game::GameFlowService::Instance.get();
    auto* save = game::SaveData::Instance.get();
    world["level"] = save ? nlohmann::json(save->GetLevel()) : nlohmann::json(nullptr);
    nlohmann::json areas = nlohmann::json::array();
    nlohmann::json doors = nlohmann::json::array();
    const eng::GameObject* current = nullptr;
    if (auto* changer = eng::findObjectOfType<game::NewAreaChanger>(true)) {
        for (const auto& ref : changer->_spawned)
            if (const eng::GameObject* a = ref.get()) areas.push_back(a->transform().position().z);
        // The player's z decides which area is current; without a player the area around z 0 is
        // taken.
        game::PlayerStateMachine* player = flow ? flow->PlayerStateMachine.get() : nullptr;
        current = areaAround(*changer, player ? player->transform().position().z : 0.0f);
    }
    // A door's id is its slot in the holder, and empty slots are skipped without renumbering:
    // three slots with the middle one empty give ids 0 and 2.
    if (current)
        if (auto* holder = current->getComponentInChildren<game::InteractableDoor>(true))
            for (std::size_t i = 0; i < holder->_animators.size(); ++i)
                if (const eng::Animator* a = holder->_animators[i].get())
                    doors.push_back({{"id", i}, {"open", a->getBool("Open")}});
    world["areaZ"] = current ? nlohmann::json(current->transform().position().z) : nlohmann::json(nullptr);
    world["areas"] = areas;
    world["doors"] = doors;
    game::TutiralStateMachine* tutorial = flow ? flow->tutiralStateMachine.get() : nullptr;
    game::TutorialBaseState* stage = tutorial ? tutorial->CurrentState() : nullptr;
    world["tutorialStage"] = stage ? nlohmann::json(stage->Name()) : nlohmann::json(nullptr);
    nlohmann::json keys = nlohmann::json::array();
    // Stages are numbered from 1, so element 0 of the array holds the key of stage 1.
    for (int k = 1; k <= game::TutiralStateMachine::kStages; ++k)
        keys.push_back(game::TutiralStateMachine::Key(k));
    world["tutorialKeys"] = keys;
}

nlohmann::json worldState() {
    nlohmann::json voices = nlohmann::json::array();
    nlohmann::json masterDb = nullptr;
    if (eng::AudioEngine* audio = eng::AudioEngine::current()) {
        for (const auto& v : audio->voices())
            voices.push_back(v.clip);
        // The level stays null when the mixer has no such value, because 0 dB is a real loudness
        // and could not be told apart from it.
        if (auto db = audio->mixer().getFloat("Volume")) masterDb = *db;
    }
    using game::PrefKeys;
    return nlohmann::json{
        {"camera", liveCameraName()},
        {"masterVolumeDb", masterDb},
        {"voices", voices},
        {"analyticsEvents", eventsOfThisRun()},
        {"settings",
         {{"sound", game::SettingSwitch::IsOn(PrefKeys::Setting::Sound)},
          {"vibration", game::SettingSwitch::IsOn(PrefKeys::Setting::Vibration)}}},
    };
}

// The panels on screen, back to front.
nlohmann::json visiblePanels(const game::UiManager* ui) {
    nlohmann::json panels = nlohmann::json::array();
    if (!ui) return panels;
    // The array's order is the order of the output, so a new panel must be entered at its depth on
    // screen.
    const std::pair<const char*, eng::GameObject*> all[] = {
        {"start", ui->startPanel.get()}, {"hud", ui->hudPanel.get()}, {"store", ui->_store.get()},
        {"loading", ui->LoadingPanel()}, {"win", ui->WinPanel()},
    };
    for (const auto& [name, panel] : all)
        if (panel && panel->activeInHierarchy()) panels.push_back(name);
    return panels;
}

// Every skin of the skins page: whether it is owned, and its price.
nlohmann::json skinsState(const game::SkinShop* shop) {
    nlohmann::json skins = nlohmann::json::array();
    if (shop)
        for (int i = 0; i < shop->Count(); ++i)
            skins.push_back({{"index", i}, {"owned", shop->Owned(i)}, {"price", shop->Price(i)}});
    return skins;
}

// Coins, this level's progress, the store's rows, the skins, the panels shown and the coin flight.
nlohmann::json economyState() {
    auto* flow = game::GameFlowService::Instance.get();
    game::StoreController* store = flow ? flow->Store.get() : nullptr;
    game::LevelProgress* progress = flow ? flow->LvlPRogress.get() : nullptr;
    auto* uiService = game::UIService::Instance.get();
    auto* fx = game::FxService::Instance.get();
    game::MoneyCollectionVfx* coins = fx ? fx->MoneyCollectionVfx.get() : nullptr;
    nlohmann::json upgrades = nlohmann::json::array();
    // The loop ends at the shorter of the item list and kSlots: five items against three slots
    // would list rows 0 to 2.
    if (store)
        for (int i = 0; i < static_cast<int>(store->_shopItems.size()) && i < game::StoreController::kSlots;
             ++i)
            upgrades.push_back({{"name", store->_shopItems[static_cast<std::size_t>(i)].TitleText},
                                {"count", store->Purchases(i)},
                                {"price", store->CurrentCost()[static_cast<std::size_t>(i)]},
                                {"max", store->MaxUpgrade(i)}});
    eng::Image* bar = progress ? progress->Image() : nullptr;
    // Missing objects give 0 or an empty list here, so zero coins can also mean that there is no
    // store. The equipped skin is the exception: it becomes null, since 0 is a valid skin index.
    return nlohmann::json{
        {"coins", store ? store->Coin() : 0},
        {"collectedCoins", game::LevelProgress::CollectedCoins()},
        {"target", progress ? progress->_CoinsSholdBeCollected : 0},
        {"barFraction", bar ? bar->fillAmount() : 0.0f},
        {"upgrades", upgrades},
        {"panels", visiblePanels(uiService ? uiService->uiManager.get() : nullptr)},
        {"coinsInFlight", coins ? coins->CoinsInFlight() : 0},
        {"skins", skinsState(flow ? flow->Skins.get() : nullptr)},
        {"equippedSkin",
         flow && flow->Skins ? nlohmann::json(flow->Skins->Equipped()) : nlohmann::json(nullptr)},
    };
}

int levelOf(const eng::GameObject& item) {
    // The bottle component is tried first; 0 marks an item that has neither component.
    if (auto* bottle = item.getComponent<game::BottleLevel>()) return bottle->Lvl();
    if (auto* body = item.getComponent<game::CollectibleLvl>()) return body->Lvl();
    return 0;
}

// What the player carries (the items on the stack bottom first, then those flying off it, which
// count until they land), what waits at the juice maker, and the goblins on their way into it.
void addCarrying(nlohmann::json& economy) {
    auto* flow = game::GameFlowService::Instance.get();
    const game::StackController* stack = flow ? flow->StackController.get() : nullptr;
    // The four keys are written as null so that the section has the same keys with and without a
    // stack.
    if (!stack) {
        economy["carried"] = nullptr;
        economy["capacity"] = nullptr;
        economy["bottlesWaiting"] = nullptr;
        economy["juiceMakerQueue"] = nullptr;
        return;
    }
    const auto& counts = stack->CurrentCollected();
    // Slot 0 counts goblins and slot 1 bottles. The kind and the maximum taken below agree as long
    // as at most one of them is above zero: {3, 0} gives "goblin" and 3, {0, 4} gives "bottle" and
    // 4.
    const char* kind = counts[0] > 0 ? "goblin" : (counts[1] > 0 ? "bottle" : "none");
    nlohmann::json levels = nlohmann::json::array();
    int toJuiceMaker = 0;
    for (auto& ref : stack->CollectedObjs())
        if (const eng::GameObject* item = ref.get()) levels.push_back(levelOf(*item));
    for (auto& ref : stack->InDelivery())
        if (const eng::GameObject* item = ref.get()) {
            // Every item in flight adds its level, but only those without a bottle component count
            // toward the juice maker: two goblins and a bottle in the air add three levels and a
            // queue of 2.
            levels.push_back(levelOf(*item));
            if (!item->getComponent<game::BottleLevel>()) ++toJuiceMaker;
        }
    economy["carried"] = {{"kind", kind}, {"count", std::max(counts[0], counts[1])}, {"levels", levels}};
    economy["capacity"] = stack->MaxCollected();
    const game::Juicmaker* juice = stack->JuiceMaker();
    economy["bottlesWaiting"] = juice ? nlohmann::json(juice->J()) : nlohmann::json(nullptr);
    economy["juiceMakerQueue"] = toJuiceMaker;
}

// What the last frame drew (or, headless, would have drawn): counted from its draw lists the same
// way in both backends. A headless run builds them only when asked, so a run that did not ask
// for its last frame (stopped by a signal, say) has them built now.
nlohmann::json renderState(eng::Engine& engine) {
    // The cast gives null for any other backend, which skips this step. Comparing frame numbers
    // avoids building the current frame's lists a second time.
    if (auto* headless = dynamic_cast<eng::HeadlessBackend*>(&engine.backend()))
        if (headless->lastBuiltFrame() != eng::Time::frameCount()) headless->buildNow(engine);
    // Fetched after the possible build above, so that the counts come from the new lists.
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
    // Started as an object so that an empty set of prefs is written as {} and not as null.
    nlohmann::json prefs = nlohmann::json::object();
    for (auto& [k, v] : engine.prefs().values())
        prefs[k] = v;

    nlohmann::json records = nlohmann::json::object();
    for (auto& name : savedFileNames()) {
        // The try block sits inside the loop, so a record that fails to decode costs only its own
        // entry, which then holds the reason, and the remaining files are still read.
        try {
            const std::vector<std::uint8_t>* bytes = eng::SavedFiles::read(name);
            records[name] = bytes ? eng::record_codec::toJson(
                                        eng::record_codec::decode(*bytes, game::GameLoader::PathOf(name)))
                                  : nlohmann::json(nullptr);
        } catch (const eng::RecordError& e) {
            records[name] = {{"error", e.reason()}};
        }
    }

    // The additions to world and economy must come before the return, which copies both into the
    // result.
    nlohmann::json world = worldState();
    addProgression(world);
    nlohmann::json economy = economyState();
    addCarrying(economy);

    // A braced list is evaluated from left to right, so the counters and the game state are read
    // before renderState may have a frame built.
    return nlohmann::json{
        {"prefs", prefs},
        {"records", records},
        {"frameCount", eng::Time::frameCount()},
        {"gameTime", eng::Time::timeAsDouble()},
        {"objectsAlive", engine.world().objectCount()},
        {"scene", engine.scenes().activeName()},
        {"player", playerState()},
        {"goblins", goblinState()},
        {"world", world},
        {"economy", economy},
        {"render", renderState(engine)},
    };
}

}  // namespace content
