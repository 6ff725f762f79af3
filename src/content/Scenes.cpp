#include "content/Scenes.h"
#include "content/CameraFraming.h"
#include "content/LevelEndShot.h"
#include "content/StartShot.h"

#include "analytics/FacebookTracker.h"
#include "analytics/FirebaseInitializer.h"
#include "analytics/GADataEventManager.h"
#include "analytics/GAInitializer.h"
#include "carry/StackController.h"
#include "content/DebugToggle.h"
#include "content/EffectBindings.h"
#include "content/GearMenu.h"
#include "content/Hud.h"
#include "content/Look.h"
#include "content/Menus.h"
#include "content/Screens.h"
#include "content/SkinsPage.h"
#include "content/SoundBindings.h"
#include "content/Stations.h"
#include "content/SubsystemJoins.h"
#include "content/Templates.h"
#include "content/Tuning.h"
#include "content/Tutorial.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/GameSettings.h"
#include "core/SaveData.h"
#include "core/SaveGame.h"
#include "core/Services.h"
#include "core/Updater.h"
#include "formations/ArmyLoader.h"
#include "formations/Generator.h"
#include "goblins/CollectiblePositionloader.h"
#include "goblins/ColorPalets.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AppFolder.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Image.h"
#include "player/Booster.h"
#include "player/HammerController.h"
#include "player/InputController.h"
#include "player/JoystickInput.h"
#include "player/PlayerInput.h"
#include "player/PlayerStateMachine.h"
#include "presentation/CameraController.h"
#include "presentation/DebugTool.h"
#include "presentation/MoneyCollectionVfx.h"
#include "presentation/UiManager.h"
#include "store/SkinShop.h"
#include "store/StoreController.h"
#include "tutorial/TutiralStateMachine.h"
#include "world/LevelLoader.h"
#include "world/LevelProgress.h"
#include "world/LevelSelectorUI.h"
#include "world/NewAreaChanger.h"

namespace content {
using eng::GameObject;
using namespace game;

namespace {
static_assert(Tuning::kMaxLevels <= LevelSelectorUI::kMaxButtons,
              "the selector shows every level the tuning allows");

// The number of levels, from the tuning (checked there: 1 up to the number of coin targets).
int levelsCount() {
    return Tuning::get().levels.count;
}

struct CameraRig {
    eng::VirtualCamera* follow = nullptr;
    eng::VirtualCamera* second = nullptr;
    eng::VirtualCamera* start = nullptr;
};

void buildLighting() {
    auto& rs = eng::RenderSettings::get();
    rs.ambientSky = eng::Vec3(0.70f, 0.78f, 0.92f);
    rs.ambientGround = eng::Vec3(0.42f, 0.38f, 0.30f);
    rs.ambientIntensity = 0.75f;
    rs.fog = true;
    rs.fogColor = eng::Vec4(0.36f, 0.6f, 0.92f, 1.0f);  // the sky: far things fade into it
    rs.fogStart = 45.0f;
    rs.fogEnd = 140.0f;
    rs.blobShadowColor = eng::Vec4(0.08f, 0.1f, 0.05f, 0.38f);
    GameObject* sun = GameObject::create("Sun");
    sun->transform().setEulerAngles(eng::Vec3(55.0f, -35.0f, 0.0f));
    auto* light = sun->addComponent<eng::Light>();
    light->setColor(eng::Vec3(1.0f, 0.96f, 0.88f));
    light->setIntensity(1.05f);
}

// The real camera follows the live virtual camera: the follow shot from behind and above the
// player, and a second shot for camera zones.
CameraRig buildCameraRig(const Tuning& t) {
    const eng::Vec3 offset(t.camera.offset[0], t.camera.offset[1], t.camera.offset[2]);
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<eng::Camera>();
    camera->setFieldOfView(t.camera.fieldOfView);
    camera->setMinAspect(9.0f / 16.0f);  // a taller phone sees more ground, never less width
    camera->setClipPlanes(0.3f, 260.0f);
    camera->setBackgroundColor(eng::Vec4(0.36f, 0.6f, 0.92f, 1.0f));
    // Changes of shot ease over a second: back from the start shot to the player, into the
    // corridor's gate shot and out again.
    cam->addComponent<eng::CameraBrain>()->setBlendTime(1.0f);

    CameraRig rig;
    GameObject* follow = GameObject::create("FollowCam");
    follow->transform().setRotation(eng::math::lookRotation(-offset));
    rig.follow = follow->addComponent<eng::VirtualCamera>();
    rig.follow->setPriority(1);
    rig.follow->setFollowOffset(offset);
    rig.follow->setDamping(eng::Vec3(0.0f));  // raised once the player has been placed
    rig.follow->setFieldOfView(t.camera.fieldOfView);

    GameObject* second = GameObject::create("ZoneCam");
    rig.second = second->addComponent<eng::VirtualCamera>();
    rig.second->setPriority(0);
    rig.second->setFollowOffset(eng::Vec3(6.0f, 10.0f, -12.0f));
    rig.second->setDamping(eng::Vec3(0.6f));
    rig.second->setFieldOfView(t.camera.fieldOfView);

    // Over the first army while the start panel is up: ahead of the player, looking down the
    // field from above.
    GameObject* start = GameObject::create("StartCam");
    start->transform().setEulerAngles(eng::Vec3(42.0f, 0.0f, 0.0f));
    rig.start = start->addComponent<eng::VirtualCamera>();
    rig.start->setPriority(5);
    rig.start->setFollowOffset(eng::Vec3(0.0f, 12.0f, 31.0f));
    rig.start->setFieldOfView(t.camera.fieldOfView);
    start->addComponent<StartShot>()->shot = rig.start;

    // Door 1 and the crowd when a level is finished.
    GameObject* end = GameObject::create("EndCam");
    auto* endShot = end->addComponent<eng::VirtualCamera>();
    endShot->setPriority(6);
    endShot->setFieldOfView(t.camera.fieldOfView);
    auto* endView = end->addComponent<LevelEndShot>();
    endView->shot = endShot;
    endView->holdTime = t.ui.levelComplete;
    return rig;
}

// The army loader with the pool warm-up beside it.
ArmyLoader* buildArmyLoader(const Tuning& tuning) {
    GameObject* armies = GameObject::create("ArmyLoader");
    auto* loader = armies->addComponent<ArmyLoader>();
    loader->positionloader = armies->addComponent<CollectiblePositionloader>();
    loader->_width = tuning.levels.formationWidth;
    loader->_length = tuning.levels.formationLength;
    loader->_armyNum = tuning.levels.armies;
    loader->_spread = tuning.levels.formationSpread;
    loader->_exampleArmy = &armyPrefab();
    armies->addComponent<Generator>()->_pf = &goblinPrefab();
    return loader;
}

void buildDebugTool(const GameOptions& options) {
    GameObject* debug = GameObject::create("DebugTool");
    auto* overlay = debug->addComponent<DebugTool>();
    overlay->debugger = options.debug;
    overlay->showFrameCosts = true;
    overlay->setEnabled(options.debug);  // F3 shows it in any build
    debug->addComponent<DebugToggle>()->overlay = overlay;
}

Booster* buildBooster(const Tuning& tuning, const HudParts& hud) {
    auto* booster = GameObject::create("Booster")->addComponent<Booster>();
    booster->_barImage = hud.rageFill;
    booster->AmountToIncrease = tuning.rage.amountToIncrease;
    booster->_normalModeDecreaseingSpeed = tuning.rage.normalDrain;
    booster->_rageModeDecreaseingSpeed = tuning.rage.rageDrain;
    return booster;
}

// Last: it builds the level's area at once and puts the player before it.
void buildAreaChanger(const Tuning& tuning) {
    GameObject* startPos = GameObject::create("StartPos");
    startPos->transform().setPosition(eng::Vec3(0.0f, 0.0f, tuning.world.startZ));
    auto* areas = GameObject::create("NewAreaChanger")->addComponent<NewAreaChanger>();
    areas->_startPos = &startPos->transform();
    areas->_LevelPf = &areaPrefab();
    areas->_distance = tuning.world.slotDistance;
    areas->_playerStartOffset = tuning.world.playerStartOffset;
}

// SaveData and the four analytics components live in the start scene and survive loads; the
// game scene carries its own copies so it also runs on its own (they give way to the kept ones,
// or take over from them: each on an object of its own, since some destroy their own object).
void addPersistentServices() {
    GameObject::create("SaveData")->addComponent<SaveData>()->_levelsCount = levelsCount();
    GameObject::create("GameAnalytics")->addComponent<GAInitializer>();
    GameObject::create("Analytics")->addComponent<GADataEventManager>();
    GameObject::create("FacebookTracker")->addComponent<FacebookTracker>();
    GameObject::create("Firebase")->addComponent<FirebaseInitializer>();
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
    loader->levelsCount = levelsCount();
    addPersistentServices();
    buildSplash();
}

void buildLevelSelector(const GameOptions& /*options*/) {
    addPersistentServices();
    buildLevelSelectorScreen();
}

void buildAllLevels(const GameOptions& options) {
    const Tuning& tuning = Tuning::get();

    // Services first: components that reach a service while being created need it registered.
    GameObject* services = GameObject::create("Services");
    auto* flow = services->addComponent<GameFlowService>();
    auto* playerService = services->addComponent<PlayerService>();
    auto* uiService = services->addComponent<UIService>();
    auto* fxService = services->addComponent<FxService>();
    services->addComponent<GameSettings>();
    auto* saveGame = services->addComponent<SaveGame>();
    services->addComponent<GameLoader>();
    addPersistentServices();

    GameObject* events = GameObject::create("GameEvents");
    auto* gameEvents = events->addComponent<GameEvents>();
    events->addComponent<Updater>();

    auto* progress = GameObject::create("LevelProgress")->addComponent<LevelProgress>();
    progress->_CoinsSholdBeCollectedStages = tuning.levels.coinTarget;

    auto* palette = GameObject::create("ColorPalets")->addComponent<ColorPalets>();
    palette->_colors = look::palette();

    buildLighting();
    CameraRig rig = buildCameraRig(tuning);
    HudParts hud = buildHud();
    SfxManager* sfx = buildSound();
    buildEffects();
    ScreenParts screens = buildScreens(hud);
    buildGearMenu(hud.canvas->transform(), hud.hud->transform(), sfx);
    fxService->MoneyCollectionVfx = screens.coinFlight;
    wireLevelBar(*progress, hud);

    PlayerParts player = buildPlayer(hud.joystick);
    playerService->playerInput = player.input;
    rig.follow->setFollow(&player.root->transform());
    rig.second->setFollow(&player.root->transform());
    rig.start->setFollow(&player.root->transform());

    auto* touches = GameObject::create("InputController")->addComponent<InputController>();

    auto* ui = GameObject::create("UiManager")->addComponent<UiManager>();
    wireUiManager(*ui, hud, screens);
    uiService->uiManager = ui;

    auto* booster = buildBooster(tuning, hud);

    player.hammer->_goblin = buildReferenceGoblin()->getComponent<eng::MeshRenderer>();

    ArmyLoader* loader = buildArmyLoader(tuning);
    // After the pool warm-up, which gives every pooled object back when it starts.
    auto* stack = buildStack(player);
    auto* framing = rig.follow->gameObject().addComponent<CameraFraming>();
    framing->follow = rig.follow;
    framing->hammerHead = player.hammerHead;
    framing->stack = stack;
    framing->baseOffset = rig.follow->followOffset();

    auto* camera = GameObject::create("CameraController")->addComponent<CameraController>();
    camera->Cam1 = {rig.follow, rig.second};
    camera->_joystickInput = player.joystickInput;

    // The store comes after the hammer it hands the saved upgrades to.
    flow->Store = buildStore(screens.store);
    flow->Skins = buildSkinsPage(screens.store, flow->Store.get());

    // Before the areas: each hands the tutorial its places when it is made.
    flow->tutiralStateMachine = buildTutorial(hud.canvas->transform(), hud.topBand);

    buildAreaChanger(tuning);

    buildDebugTool(options);

    flow->gameEvents = gameEvents;
    flow->SaveGame = saveGame;
    flow->LvlPRogress = progress;
    flow->ColorPallets = palette;
    flow->StackController = stack;
    flow->ArmyLoader = loader;
    flow->Booster = booster;
    flow->PlayerStateMachine = player.stateMachine;
    flow->HammerController = player.hammer;
    flow->CameraController = camera;
    flow->InputController = touches;
    joinSubsystems(*flow, *uiService, *fxService);
}

const std::vector<std::string>& savedFileNames() {
    static const std::vector<std::string> names = {GameLoader::kIdFile, GameLoader::kCollectibleFile,
                                                   GameLoader::kBottleFile};
    return names;
}

std::vector<std::string> savedFileNamesInFolder() {
    std::vector<std::string> saves;
    // The saves sit beside the data path: "<app folder>/save" + name.
    for (auto& n : savedFileNames())
        saves.push_back(eng::SavedFiles::fileName(n));
    return saves;
}

std::vector<std::string> ownFileNames() {
    auto out = eng::AppFolder::engineFileNames();
    auto withCompanions = eng::AppFolder::withCompanions(savedFileNamesInFolder());
    out.insert(out.end(), withCompanions.begin(), withCompanions.end());
    return out;
}

}  // namespace content
