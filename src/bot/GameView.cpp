/*
 * Turns the live scene into the plain values the autopilot decides on, and into screen points it
 * can press. Each frame read() refills one Snapshot by way of the game's service singletons,
 * handing over to the stack, store, skin and field readers in turn. The point queries look their
 * objects up afresh on each call and answer nullopt unless the element is showing with its centre
 * on the screen. Links to goblins, bodies and the area changer are cached between calls, and
 * forget() has to drop them when a scene loads.
 */
#include "bot/GameView.h"

#include <algorithm>

#include "carry/Juicmaker.h"
#include "carry/StackController.h"
#include "core/GameFlowService.h"
#include "core/PrefKeys.h"
#include "core/SaveData.h"
#include "core/Services.h"
#include "formations/ArmyLoader.h"
#include "formations/ExampleArmy.h"
#include "formations/FormationBase.h"
#include "goblins/BottleLevel.h"
#include "goblins/EnemyStateMachine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerStateMachine.h"
#include "presentation/UiManager.h"
#include "presentation/UiTapToStart.h"
#include "store/ItemsValueController.h"
#include "store/SkinCard.h"
#include "store/SkinShop.h"
#include "store/StoreController.h"
#include "world/LevelProgress.h"
#include "world/NewAreaChanger.h"

namespace bot {
namespace {

constexpr const char* kLevelSelectorScene = "LevelSelector";

// Height is dropped and z becomes the second component: (3, 1, 7) gives (3, 7). It serves
// directions as well as positions and does not renormalise.
Vec2 ground(const eng::Vec3& p) {
    return Vec2(p.x, p.z);
}

game::UiManager* uiManager() {
    auto* service = game::UIService::Instance.get();
    return service ? service->uiManager.get() : nullptr;
}

bool shown(const eng::GameObject* go) {
    return go && go->activeInHierarchy();
}

// The middle of an element's rectangle on the screen, when it lies on the screen.
std::optional<Vec2> centreOnScreen(const eng::GameObject& go) {
    auto* rect = go.getComponent<eng::RectTransform>();
    if (!rect || !go.activeInHierarchy()) return std::nullopt;
    const Vec2 c = rect->screenRect().center();
    const Vec2 screen = eng::InputSystem::get().screenSize();
    // Only the centre is tested, so an element partly off the screen still counts. The edges are
    // inside: on a screen 1080 wide, x = 1080 passes and 1081 does not.
    if (c.x < 0.0f || c.y < 0.0f || c.x > screen.x || c.y > screen.y) return std::nullopt;
    return c;
}

// A disabled or greyed-out button gives nullopt. Autopilot::tap then returns before it starts its
// gap timer, so the press is tried again on the next frame.
std::optional<Vec2> tappableButton(const eng::Button* button) {
    if (!button || !button->isInteractable() || !button->isActiveAndEnabled()) return std::nullopt;
    return centreOnScreen(button->gameObject());
}

// A goblin body on the player's stack, on its way there, or flying off it.
bool carried(const eng::GameObject& body, const game::StackController& stack) {
    const eng::Transform* base = stack.BasePositioin();
    if (base && body.transform().isChildOf(*base)) return true;
    // A body in flight need not hang under the base yet. Without this second test one already
    // picked up would be listed as lying free, and the autopilot would chase it.
    for (auto& item : stack.InDelivery())
        if (item.get() == &body) return true;
    return false;
}

void readStack(const game::StackController& stack, Snapshot& s) {
    const auto& counts = stack.CurrentCollected();
    // Slot 0 holds the goblins and slot 1 the bottles. Clamping at zero keeps the progress figures
    // built from these counts clear of the -1 that Autopilot::serve uses for "nothing seen yet".
    s.goblinsCarried = std::max(counts[0], 0);
    s.bottlesCarried = std::max(counts[1], 0);
    s.capacity = stack.MaxCollected();
    // Empty links are skipped, so this counts objects that still exist. It adds to the field and
    // therefore relies on read() having reset the snapshot first.
    for (auto& item : stack.CollectedObjs())
        if (item) ++s.onBack;
    for (auto& item : stack.InDelivery())
        if (const eng::GameObject* go = item.get(); go && !go->getComponent<game::BottleLevel>())
            ++s.bottlesComing;
    if (const game::Juicmaker* juice = stack.JuiceMaker()) s.bottlesWaiting = std::max(juice->J(), 0);
}

void readStore(const game::StoreController& store, Snapshot& s) {
    s.coins = store.Coin();
    const auto& costs = store.CurrentCost();
    for (int i = 0; i < static_cast<int>(s.upgrades.size()); ++i) {
        UpgradeRow& row = s.upgrades[static_cast<std::size_t>(i)];
        // A slot needs a row within the store's count, a price and a row object. With two rows,
        // slot 2 is marked absent and its other fields keep their defaults, so check present
        // before using a price.
        row.present = i < store.Rows() && i < static_cast<int>(costs.size()) && store.Row(i) != nullptr;
        if (!row.present) continue;
        row.price = costs[static_cast<std::size_t>(i)];
        row.purchases = store.Purchases(i);
        row.max = store.MaxUpgrade(i);
    }
}

void readSkins(const game::SkinShop& shop, Snapshot& s) {
    // An entry's index is the shop's own skin index, the same one skinButtonPoint() and skinName()
    // take.
    s.skins.resize(static_cast<std::size_t>(shop.Count()));
    for (int i = 0; i < shop.Count(); ++i)
        s.skins[static_cast<std::size_t>(i)] = {shop.Price(i), shop.Owned(i)};
    s.equippedSkin = shop.Equipped();
}

game::SkinShop* skinShop() {
    auto* flow = game::GameFlowService::Instance.get();
    return flow ? flow->Skins.get() : nullptr;
}

}  // namespace

void GameView::forget() {
    areas_ = {};
    // Lets the new scene be searched at once instead of after the rest of the old waiting time.
    nextAreaSearch_ = 0;
    field_.clear();
}

int GameView::savedLevel() {
    // The live save wins; the stored preference is read only when there is none. The floor of 1
    // applies to that fallback alone.
    if (game::SaveData* save = game::SaveData::Instance.get()) return save->GetLevel();
    return std::max(eng::Prefs::getInt(game::PrefKeys::LEVEL), 1);
}

void GameView::read(Snapshot& s) {
    // The lists keep their memory from frame to frame; everything else starts afresh.
    std::vector<Vec2> bodies = std::move(s.bodies), goblins = std::move(s.goblins);
    std::vector<SkinCard> skins = std::move(s.skins);
    bodies.clear();
    goblins.clear();
    skins.clear();
    // This assignment would throw away the lists' buffers, hence the moves before and after it. It
    // also means that an early return below leaves defaults, not last frame's values.
    s = Snapshot{};
    s.bodies = std::move(bodies);
    s.goblins = std::move(goblins);
    s.skins = std::move(skins);
    if (eng::SceneManager::current().activeName() == kLevelSelectorScene) {
        s.levelSelector = true;
        return;
    }
    auto* flow = game::GameFlowService::Instance.get();
    game::StackController* stack = flow ? flow->StackController.get() : nullptr;
    game::StoreController* store = flow ? flow->Store.get() : nullptr;
    game::PlayerStateMachine* player = flow ? flow->PlayerStateMachine.get() : nullptr;
    game::LevelProgress* progress = flow ? flow->LvlPRogress.get() : nullptr;
    game::UiManager* ui = uiManager();
    // All five are required together: if one is missing, inGame stays false and the autopilot
    // neither surveys nor reports. The skin shop and the army loader are optional, and their parts
    // of the snapshot just stay empty.
    if (!stack || !store || !player || !progress || !ui) return;
    s.inGame = true;
    s.startPanel = shown(ui->startPanel.get());
    s.winPanel = shown(ui->WinPanel());
    s.levelFinished = progress->_isNewAreaGenerated;
    readStack(*stack, s);
    readStore(*store, s);
    if (game::SkinShop* skins = flow->Skins.get()) readSkins(*skins, s);
    s.player = ground(player->TransformPlayer().position());
    s.playerSpeed = player->Speed();
    if (game::ArmyLoader* loader = flow->ArmyLoader.get()) readField(*loader, *stack, s);
}

// The armies' goblins standing, and the bodies of those struck down that lie free on the
// field (the way the state dump counts them). A goblin's body is its template's: it is looked
// up once per goblin.
void GameView::readField(const game::ArmyLoader& loader, const game::StackController& stack, Snapshot& s) {
    // k counts live units across all armies, and the cache is matched by that position. If A goes
    // from A, B, C, then B falls on slot 0 and C on slot 1; both differ from what is stored and
    // are looked up again. Slot 2 keeps its old entry unread until a unit reaches it.
    std::size_t k = 0;
    for (auto& armyRef : loader.newExampleARmyArray) {
        const game::ExampleArmy* army = armyRef.get();
        if (!army) continue;
        for (auto& unitRef : army->_spawnedUnits) {
            eng::GameObject* unit = unitRef.get();
            if (!unit) continue;
            if (k == field_.size()) field_.emplace_back();
            FieldUnit& known = field_[k++];
            if (known.unit.get() != unit) {
                known.unit = unit;
                auto* goblin = unit->getComponent<game::EnemyStateMachine>();
                known.body = goblin ? goblin->DeformedEnemy() : nullptr;
            }
            // An active unit is a standing goblin; an inactive one counts only through its body,
            // at the body's own position. So a unit adds at most one point, never one to each
            // list.
            if (unit->activeInHierarchy()) {
                s.goblins.push_back(ground(unit->transform().position()));
            } else if (const eng::GameObject* body = known.body.get();
                       body && body->activeInHierarchy() && !carried(*body, stack)) {
                s.bodies.push_back(ground(body->transform().position()));
            }
        }
    }
}

std::optional<Vec2> GameView::startTapPoint() const {
    game::UiManager* ui = uiManager();
    eng::GameObject* panel = ui ? ui->startPanel.get() : nullptr;
    if (!shown(panel)) return std::nullopt;
    // The tap area is not a button, so only its visibility and place on the screen are tested.
    auto* area = panel->getComponentInChildren<game::UiTapToStart>();
    return area ? centreOnScreen(area->gameObject()) : std::nullopt;
}

std::optional<Vec2> GameView::playAgainPoint() const {
    game::UiManager* ui = uiManager();
    eng::GameObject* panel = ui ? ui->WinPanel() : nullptr;
    if (!shown(panel)) return std::nullopt;
    // Takes whichever button the search under the panel yields, without checking its name, so a
    // second button in that panel could receive the tap instead.
    return tappableButton(panel->getComponentInChildren<eng::Button>());
}

bool GameView::storeShown() const {
    game::UiManager* ui = uiManager();
    const eng::CanvasGroup* group = ui ? ui->_canvasGroup.get() : nullptr;
    // An alpha of 0.94 still counts as hidden. Autopilot::shop adds this answer to its progress
    // figure: with 10 coins it goes from 20 to 21 when the panel is up, which restarts the wait
    // before stepping out.
    return ui && shown(ui->_store.get()) && group && group->alpha() >= 0.95f;
}

std::optional<Vec2> GameView::buyPoint(int slot) const {
    auto* flow = game::GameFlowService::Instance.get();
    game::StoreController* store = flow ? flow->Store.get() : nullptr;
    game::ItemsValueController* row = store ? store->Row(slot) : nullptr;
    if (!row || !storeShown()) return std::nullopt;
    return tappableButton(row->BuyButton());
}

std::optional<Vec2> GameView::tabPoint(bool skins) const {
    game::SkinShop* shop = skinShop();
    if (!shop || !storeShown()) return std::nullopt;
    // Autopilot::shop keeps pressing the tab until skinsShown() agrees with the page it wants.
    return tappableButton(skins ? shop->_skinsTab.get() : shop->_upgradesTab.get());
}

std::optional<Vec2> GameView::skinButtonPoint(int skin) const {
    game::SkinShop* shop = skinShop();
    game::SkinCard* card = shop ? shop->Card(skin) : nullptr;
    if (!card || !storeShown()) return std::nullopt;
    return tappableButton(card->Button());
}

bool GameView::skinsShown() const {
    game::SkinShop* shop = skinShop();
    return shop && shop->SkinsShown();
}

std::string GameView::skinName(int skin) const {
    game::SkinShop* shop = skinShop();
    if (!shop || skin < 0 || skin >= shop->Count()) return "skin " + std::to_string(skin);
    return shop->_skins[static_cast<std::size_t>(skin)].TitleText;
}

std::string GameView::rowTitle(int slot) const {
    auto* flow = game::GameFlowService::Instance.get();
    game::StoreController* store = flow ? flow->Store.get() : nullptr;
    if (!store || slot < 0 || slot >= static_cast<int>(store->_shopItems.size()))
        return "row " + std::to_string(slot);
    return store->_shopItems[static_cast<std::size_t>(slot)].TitleText;
}

std::optional<Vec2> GameView::levelButtonPoint(int level) const {
    const std::string name = "Level " + std::to_string(level);
    std::optional<Vec2> found;
    eng::World::current().forEachComponent([&](eng::Component& c) {
        auto* button = c.as<eng::Button>();
        // The name must match exactly, as in "Level 3". The walk cannot be cut short, so found
        // guards the result: the first tappable match wins, and an untappable one leaves the
        // search open for another.
        if (!found && button && button->gameObject().name() == name) found = tappableButton(button);
    });
    return found;
}

game::NewAreaChanger* GameView::areaChanger() {
    if (game::NewAreaChanger* changer = areas_.get()) return changer;
    // Looked for at most twice a second: the search walks every component of the scene.
    if (eng::Time::frameCount() < nextAreaSearch_) return nullptr;
    // Set before the search, so a failed one waits too: after a miss at frame 100 the next try is
    // at frame 130.
    nextAreaSearch_ = eng::Time::frameCount() + 30;
    areas_ = eng::findObjectOfType<game::NewAreaChanger>(true);
    return areas_.get();
}

const std::vector<eng::GameObject*>& GameView::activeAreas() {
    activeAreas_.clear();
    if (game::NewAreaChanger* changer = areaChanger())
        for (auto& ref : changer->_spawned)
            if (eng::GameObject* area = ref.get(); area && area->activeInHierarchy())
                activeAreas_.push_back(area);
    return activeAreas_;
}

std::pair<Vec2, Vec2> GameView::cameraGroundAxes() {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return {Vec2(1.0f, 0.0f), Vec2(0.0f, 1.0f)};
    const eng::Transform& t = camera->transform();
    // Lengths stay as flattening leaves them: a camera pitched 60 degrees down has a forward of
    // length 0.5. Without a camera the world's x and z axes stand in.
    return {ground(t.right()), ground(t.forward())};
}

}  // namespace bot
