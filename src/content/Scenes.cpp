#include "content/Scenes.h"

#include "analytics/GADataEventManager.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/GameSettings.h"
#include "core/SaveData.h"
#include "core/SaveGame.h"
#include "core/Services.h"
#include "core/Updater.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AppFolder.h"
#include "world/LevelLoader.h"
#include "world/LevelProgress.h"

namespace content {
using eng::GameObject;
using namespace game;

namespace {
constexpr int kLevelsCount = 5;

// SaveData and the analytics manager live in the start scene and survive loads; the game scene
// carries its own copies so it also runs on its own (they give way to the kept ones).
void addPersistentServices() {
    GameObject::create("SaveData")->addComponent<SaveData>()->_levelsCount = kLevelsCount;
    GameObject::create("Analytics")->addComponent<GADataEventManager>();
}
}  // namespace

void registerScenes(eng::SceneManager& scenes, const GameOptions& options) {
    scenes.addScene("InitializeScene", [options] { buildInitializeScene(options); });
    scenes.addScene("LevelSelector", [options] { buildLevelSelector(options); });
    scenes.addScene("All Levels", [options] { buildAllLevels(options); });
}

void buildInitializeScene(const GameOptions& options) {
    auto* loader = GameObject::create("LevelLoader")->addComponent<LevelLoader>();
    loader->manualLoad = options.levelSelect;
    loader->loadInOneScene = true;
    loader->levelsCount = kLevelsCount;
    addPersistentServices();
}

void buildLevelSelector(const GameOptions& /*options*/) {
    addPersistentServices();
}

void buildAllLevels(const GameOptions& /*options*/) {
    // Services first: components that reach a service while being created need it registered.
    GameObject* services = GameObject::create("Services");
    auto* flow = services->addComponent<GameFlowService>();
    services->addComponent<PlayerService>();
    services->addComponent<UIService>();
    services->addComponent<FxService>();
    services->addComponent<GameSettings>();
    auto* saveGame = services->addComponent<SaveGame>();
    services->addComponent<GameLoader>();
    addPersistentServices();

    GameObject* events = GameObject::create("GameEvents");
    auto* gameEvents = events->addComponent<GameEvents>();
    events->addComponent<Updater>();

    auto* progress = GameObject::create("LevelProgress")->addComponent<LevelProgress>();

    flow->gameEvents = gameEvents;
    flow->SaveGame = saveGame;
    flow->LvlPRogress = progress;
}

const std::vector<std::string>& savedFileNames() {
    static const std::vector<std::string> names = {GameLoader::kIdFile, GameLoader::kCollectibleFile,
                                                   GameLoader::kBottleFile};
    return names;
}

std::vector<std::string> ownFileNames() {
    auto out = eng::AppFolder::engineFileNames();
    std::vector<std::string> saves;
    // The saves sit beside the data path: "<app folder>/save" + name.
    for (auto& n : savedFileNames())
        saves.push_back("save" + n);
    auto withCompanions = eng::AppFolder::withCompanions(saves);
    out.insert(out.end(), withCompanions.begin(), withCompanions.end());
    return out;
}

}  // namespace content
