/*
 * Keeps the items on the player's back from pickup to delivery, together with their saved counts.
 * start rebuilds the stack from the save; ScaleDown then takes items on board and sends each off
 * with a pooled carrier, while Selll starts a routine that launches items from the top. A landing
 * carrier calls DecreaseCollectedAndSave and then ADDCOINT, and the counts fall there, not at
 * launch. _collected_which selects the kind for most steps, so it must be set before the code that
 * places, saves or books an item.
 */
#include "carry/StackController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "carry/Juicmaker.h"
#include "carry/MoverViaSpline.h"
#include "carry/Stacker.h"
#include "core/GameFlowService.h"
#include "core/PrefKeys.h"
#include "core/SaveData.h"
#include "core/Services.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "goblins/CollectobleRemoverId.h"
#include "goblins/I_savable.h"
#include "goblins/Throw.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/HammerController.h"
#include "player/PlayerStateMachine.h"
#include "player/TriggerPlayer.h"
#include "store/StoreController.h"

namespace game {
namespace {

void colliderOff(GameObject& item) {
    if (auto* c = item.getComponent<eng::Collider>()) c->setEnabled(false);
}

// Uses the save service without a test, so CheckLinks has to have passed before.
int savedValue(const std::string& key) {
    return SaveData::Instance.get()->GetValue(key);
}
void saveValue(const std::string& key, int value) {
    SaveData::Instance.get()->SaveValue(key, value);
}

}  // namespace

void StackController::Stacker(game::Stacker* s) {
    _stacker = s;
}
void StackController::ParticleSystem(eng::ParticleSystem* sparkle) {
    _particleSystem = sparkle;
}
void StackController::JuiceMaker(Juicmaker* juice) {
    _juiceMaker = juice;
}

// Registers d under its name, which the delayed invoke in start uses.
StackController::StackController() {
    defineOperation("d", [this] { d(); });
}

// Level 1 pays 1, level 4 pays 8 and level 31 pays 1073741824, the largest power of two that fits.
int StackController::BottleValue(int level) {
    if (level < 1) return 0;
    if (level > 31) return INT_MAX;  // 2^31 and beyond do not fit
    return static_cast<int>(std::pow(2.0, static_cast<double>(level - 1)));
}

// Reports the first missing link, so more may show up once that one is set. The delivery points,
// juice maker and sparkle are not tested, because the code that uses them copes without them.
bool StackController::CheckLinks() {
    const char* missing = nullptr;
    GameFlowService* flow = GameFlowService::Instance.get();
    if (!flow || !flow->HammerController)
        missing = "HammerController (through GameFlowService)";
    else if (!SaveData::Instance)
        missing = "SaveData";
    else if (!_basePositioin)
        missing = "_basePositioin";
    else if (!_stacker)
        missing = "_stacker";
    else if (!_collectibleObj[0] || !_collectibleObj[1])
        missing = "_collectibleObj";
    else if (!moverViaSplinePf)
        missing = "moverViaSplinePf";
    else if (_targetScale.size() < 2 || _distanceBetweenVerticalCollectibles.size() < 2)
        missing = "two entries of _targetScale and _distanceBetweenVerticalCollectibles";
    if (!missing) return true;
    eng::Log::error("StackController has no {}; the stack stays idle", missing);
    return false;
}

void StackController::start() {
    if (!CheckLinks()) {
        // Makes ScaleDown and Selll return at once; the channels are not joined on this path
        // either.
        idle_ = true;
        return;
    }
    // Held for a tenth of a second until d gives it back to the pool.
    gg =
        eng::ObjectPool::current().take<MoverViaSpline>(*moverViaSplinePf, Vec3(0.0f), eng::math::identity());
    invoke("d", 0.1f);
    // Must be set before the rebuild, since Orient calls Savee on goblins whenever this is false.
    loadingCollectibles = true;
    _currentCollected = {0, 0};
    CollectibleListInstance.clear();
    // Read before the rebuild, which cuts the saved counts to this capacity.
    _maxCollected = GameFlowService::Instance.get()->HammerController.get()->MaxCapacity();
    TriggerPlayer::OnCollected.join(this, "ScaleDown", [this](GameObject* c) { ScaleDown(c); });
    // Needed before the rebuild: ColumnBookkeeping counts nothing while there are no columns.
    SetColumnSize();
    TriggerPlayer::OnExchangeAreaTriggered.join(this, "Selll", [this](GameObject* a) { Selll(a); });
    // Bottles come first because the goblin pass ends the loading state, even when it has no
    // goblins to make.
    Rebuild(1);
    Rebuild(0);
}

// The saved count of one kind, back on the stack at once. The validating layer keeps the count
// in 0..kMaxCarried; more than the capacity could not have been saved either: said once, and cut.
void StackController::Rebuild(int kind) {
    const std::string& key = kind == 1 ? PrefKeys::COLLECTEDJUICE : PrefKeys::COLLECTEDGOBLIN;
    // GenerateCollectible and the placing code read the kind from here, not from an argument.
    _collected_which = kind;
    int n = savedValue(key);
    // A saved 12 with a capacity of 10 becomes 10; a negative capacity counts as 0.
    const int fixed = std::clamp(n, 0, std::max(0, _maxCollected));
    if (fixed != n) {
        eng::Log::warn("saved \"{}\" = {} is more than the capacity {}; carrying {}", key, n, _maxCollected,
                       fixed);
        n = fixed;
        // Written back so that the next start reads the corrected number.
        saveValue(key, n);
    }
    _currentCollected[static_cast<std::size_t>(kind)] = n;
    if (n >= _maxCollected && n > 0) PlayParticle();
    GenerateCollectible(*_collectibleObj[static_cast<std::size_t>(kind)], n, kind == 0 ? 1 : 0);
}

void StackController::d() {
    if (MoverViaSpline* carrier = gg.get()) eng::ObjectPool::current().giveBack(&carrier->gameObject());
}

// Makes a single column. Another call would clear the column counts and create new markers.
void StackController::SetColumnSize() {
    i.assign(1, 0);
    _baseTransfrom.assign(1, {});
    for (std::size_t c = 0; c < i.size(); ++c) {
        // A hidden marker of the column's foot, left where the base stood at the start.
        GameObject* marker = GameObject::create("Column" + std::to_string(c));
        marker->transform().setPosition(_basePositioin.get()->position() + Vec3(static_cast<float>(c), 0, 0));
        marker->addComponent<eng::MeshRenderer>()->setEnabled(false);
        marker->transform().setParent(_parent.get(), true);
        _baseTransfrom[c] = marker;
    }
}

void StackController::GenerateCollectible(const eng::Prefab& obj, int collected, int x) {
    const Transform& base = *_basePositioin.get();
    for (int n = 0; n < collected; ++n) {
        GameObject* item = eng::ObjectPool::current().take(obj, base.position(), base.rotation());
        g = item;
        colliderOff(*item);
        // Stays in the waiting list just until the next call, which takes it out again.
        CollectibleListInstance.emplace_back(item);
        SetposOfCollectibleAtFirstOfGame(item);
        // Set after the item hangs on the base, so the scale is relative to the base.
        item->transform().setLocalScale(_targetScale[static_cast<std::size_t>(_collected_which)]);
        if (_collected_which == 1) {
            if (auto* level = item->getComponent<BottleLevel>()) level->LoadDataa();
        } else if (auto* level = item->getComponent<CollectibleLvl>()) {
            level->LoadDataa();
        }
    }
    if (x != 0) loadingCollectibles = false;
}

// Bottles take a fixed world rotation, while goblins are turned half round from the way the base
// faces.
void StackController::Orient(GameObject& item, int kind) {
    if (kind == 1) {
        item.transform().setRotation(eng::math::euler(ANGLE));
    } else {
        // In a rebuild this runs before LoadDataa, so Savee would act on a level that is not
        // loaded yet.
        if (!loadingCollectibles)
            if (auto* level = item.getComponent<CollectibleLvl>()) level->Savee();
        item.transform().setRotation(_basePositioin.get()->rotation() * eng::math::euler(0.0f, 180.0f, 0.0f));
    }
}

void StackController::SetposOfCollectibleAtFirstOfGame(GameObject* collectible) {
    _collectible = collectible;
    std::erase(CollectibleListInstance, Ref<GameObject>(collectible));
    const std::size_t kind = static_cast<std::size_t>(_collected_which);
    // An item coming on board asks for one place here or in ScaleUp, and its landing calls
    // backStackpose once in ADDCOINT; changes should keep these in step.
    collectible->transform().setPosition(
        _stacker.get()->GetStackPos(_distanceBetweenVerticalCollectibles[kind]));
    if (kind == 1) collectible->transform().setLocalScale(_targetScale[1]);
    Orient(*collectible, _collected_which);
    collectible->transform().setParent(_basePositioin.get(), true);
    _collectedObjs.emplace_back(collectible);
    ColumnBookkeeping();
}

// With the one column made by SetColumnSize, which stays 0 and i[0] counts the items added since
// the last delivery began.
void StackController::ColumnBookkeeping() {
    if (i.empty()) return;
    i[static_cast<std::size_t>(which)] += 1;
    const int columns = static_cast<int>(i.size());
    if (which < columns - 1) which += 1;
    if (which >= columns) which = 0;
}

// Decides by the "Juice" tag and, when the item is accepted, also switches _collected_which to its
// kind. With two goblins on board a bottle is refused, the kind stays as it was, and _diffrence is
// left true for the caller to clear. Items still flying to a delivery point count as on board,
// since the counts fall on landing.
bool StackController::Control(GameObject* collectible) {
    if (collectible->compareTag("Juice")) {
        if (_currentCollected[0] != 0)
            _diffrence = true;
        else
            _collected_which = 1;
    } else {
        if (_currentCollected[1] != 0)
            _diffrence = true;
        else
            _collected_which = 0;
    }
    return !_diffrence;
}

void StackController::ScaleDown(GameObject* collectible) {
    if (idle_ || !collectible) return;
    if (!Control(collectible)) {
        _diffrence = false;  // the other kind is on board: refused, it stays where it is
        return;
    }
    _collectible = collectible;
    const std::size_t k = static_cast<std::size_t>(_collected_which);
    // Tested before anything is changed on the item or in the counts, so a refused item stays as
    // it was.
    if (_currentCollected[k] >= _maxCollected) return;  // full
    if (k == 0)
        if (auto* thrower = collectible->getComponent<Throw>()) thrower->StopPhysic();
    if (auto* savable = collectible->getComponent<I_savable>()) savable->Remove(collectible);
    CollectibleListInstance.emplace_back(collectible);
    triggeredNum += 1;
    _currentCollected[k] += 1;
    if (_currentCollected[k] >= _maxCollected) PlayParticle();
    colliderOff(*collectible);
    // Saved before the flight starts, so a restart while the item is in the air still finds it on
    // the stack.
    SaveNumOfCollected(_currentCollected[k]);
    SetPoseOfCollectible();
}

void StackController::SaveNumOfCollected(int count) {
    if (_collected_which == 1) {
        // Moves the bottle from waiting to carried: with 5 waiting and 2 carried, one pickup saves
        // 4 and 3.
        saveValue(PrefKeys::GENERATEDJUICE, savedValue(PrefKeys::GENERATEDJUICE) - triggeredNum);
        saveValue(PrefKeys::COLLECTEDJUICE, count);
    } else {
        saveValue(PrefKeys::COLLECTEDGOBLIN, count);
    }
    // Cleared for goblins too, or their pickups would be taken off the waiting bottles at the next
    // bottle.
    triggeredNum = 0;
}

void StackController::SetPoseOfCollectible() {
    if (CollectibleListInstance.empty()) return;
    SetposOfCollectibleObj(CollectibleListInstance.front().get());
    ScaleUp();
    if (GameObject* item = _collectible.get()) item->transform().setParent(_basePositioin.get(), true);
}

void StackController::SetposOfCollectibleObj(GameObject* collectible) {
    _collectible = collectible;
    // Removed before the null test, so an item that has gone away cannot block the front of the
    // list.
    CollectibleListInstance.erase(CollectibleListInstance.begin());
    if (!collectible) return;
    Orient(*collectible, _collected_which);
    // Listed as carried before it has landed, so a delivery can launch it in mid-flight; its first
    // carrier then steps aside.
    _collectedObjs.emplace_back(collectible);
    ColumnBookkeeping();
}

void StackController::ScaleUp() {
    GameObject* item = _collectible.get();
    if (!item) return;
    Transform& base = *_basePositioin.get();
    auto* carrier = eng::ObjectPool::current().take<MoverViaSpline>(*moverViaSplinePf, base.position(),
                                                                    base.rotation(), &base);
    item->transform().setParent(&base, true);
    float spacing = _distanceBetweenVerticalCollectibles[0];
    // Bottles use the juice maker's spacing, and the stack's own value when there is no juice
    // maker.
    if (_collected_which == 1) {
        Juicmaker* juice = _juiceMaker.get();
        spacing = juice ? juice->DistanceVertical() : _distanceBetweenVerticalCollectibles[1];
    }
    if (!carrier) return;
    carrier->_topOfCharacter = _topOfCharacter;
    // A pooled carrier may still have this set from a delivery, and a pickup must not be booked as
    // one.
    carrier->_isDeactive = false;
    const Vec3 p = _stacker.get()->GetStackPos(spacing);
    carrier->GetPath(item, p);
    carrier->MoveSpline(item);
}

// The counts include items still flying off, so entering the area again can start a second routine
// beside the first.
void StackController::Selll(GameObject* area) {
    if (idle_ || !area) return;
    if ((area->compareTag("ExchangeArea") && _currentCollected[1] > 0) ||
        (area->compareTag("SellArea") && _currentCollected[0] > 0))
        startRoutine(MoveToStackArea());
}

// Needs _isinArea to be true when it starts. Once that turns false the loop ends, and the items
// not yet launched stay on the stack.
Routine StackController::MoveToStackArea() {
    StopParticle();
    if (_collectedObjs.empty()) co_return;  // everything is in the air already
    // Called for its side effect: it sets _collected_which to the kind of the bottom item.
    if (GameObject* bottom = _collectedObjs.front().get()) Control(bottom);
    if (_currentCollected[static_cast<std::size_t>(_collected_which)] <= 0) co_return;
    which = 0;
    _collectedObjsCount = static_cast<int>(_collectedObjs.size());
    std::fill(i.begin(), i.end(), 0);
    // The index is a signed int so that it can pass below zero and end the loop. If five items
    // were there, one was launched and another routine then took two, two are left and the index
    // drops from 3 to 1.
    for (int idx = static_cast<int>(_collectedObjs.size()) - 1; idx >= 0 && _isinArea; --idx) {
        // Another delivery may have taken items from the top meanwhile.
        idx = std::min(idx, static_cast<int>(_collectedObjs.size()) - 1);
        if (idx < 0) break;
        GameObject* item = _collectedObjs[static_cast<std::size_t>(idx)].get();
        _collectedObjs.erase(_collectedObjs.begin() + idx);
        if (!item) continue;
        _collectible = item;
        item->transform().setParent(nullptr, true);
        Objects.emplace_back(item);
        // A goblin is known by this component. Each bottle raises xxx, the number of launches that
        // DeactiveAllCollectibles compares with the landings.
        if (item->getComponent<CollectobleRemoverId>())
            _collected_which = 0;
        else if (_collected_which != 0)
            xxx += 1;
        const std::size_t kind = static_cast<std::size_t>(_collected_which);
        Transform* target = kind < _targetTransform.size() ? _targetTransform[kind].get() : nullptr;
        auto* carrier = eng::ObjectPool::current().take<MoverViaSpline>(*moverViaSplinePf, Vec3(0.0f),
                                                                        eng::math::identity());
        if (carrier) {
            carrier->_topOfCharacter = _topOfCharacter;
            // Makes the landing book the item, which lowers the counts and pays for a bottle.
            carrier->_isDeactive = true;
            if (!target)
                eng::Log::warn("the stack has no delivery point for kind {}; the item lands where it is",
                               kind);
            // Without a delivery point the path ends where it began, so the item can still land
            // and be booked.
            carrier->GetPath(item, target ? target->position() : item->transform().position());
            carrier->MoveSpline(item);
        }
        inDelivery_.emplace_back(item);
        // Spaces the launches one frame apart. The list can change during the wait, which is why
        // the index is checked again above.
        co_await eng::WaitNextFrame{};
    }
}

void StackController::DecreaseCollectedAndSave(GameObject* collected) {
    if (!collected) return;
    if (_collected_which == 1) {
        // Held at zero, so an extra landing cannot save a negative count.
        saveValue(PrefKeys::COLLECTEDJUICE, std::max(0, savedValue(PrefKeys::COLLECTEDJUICE) - 1));
        const auto* level = collected->getComponent<BottleLevel>();
        // A level 3 bottle pays 4 coins; one without a level component pays nothing.
        const int v = BottleValue(level ? level->Lvl() : 0);
        GameFlowService* flow = GameFlowService::Instance.get();
        if (StoreController* store = flow ? flow->Store.get() : nullptr) store->SaveMoney(v);
        OnBottlePaid.raise(v);
        // Compares against the room left, so a running total of zero or more stops at the maximum
        // instead of overflowing.
        _adedMoney = v > INT_MAX - _adedMoney ? INT_MAX : _adedMoney + v;
    } else {
        // One goblin becomes one waiting bottle: 3 carried and 4 waiting are saved as 2 and 5.
        saveValue(PrefKeys::COLLECTEDGOBLIN, std::max(0, savedValue(PrefKeys::COLLECTEDGOBLIN) - 1));
        saveValue(PrefKeys::GENERATEDJUICE, savedValue(PrefKeys::GENERATEDJUICE) + 1);
    }
}

void StackController::ADDCOINT(GameObject* Collected) {
    if (!Collected) return;
    std::erase(inDelivery_, Ref<GameObject>(Collected));
    // Lowered before the channels are raised, so listeners see the count without this item.
    _currentCollected[static_cast<std::size_t>(_collected_which)] -= 1;
    Collected->setActive(false);
    _stacker.get()->backStackpose();
    // The channel is chosen by the item's own component, not by _collected_which.
    if (auto* bottle = Collected->getComponent<BottleLevel>()) {
        OnReachedShop.raise(BottleValue(bottle->Lvl()));
        OnReachedObjToShop.raise(Collected);
    } else {
        OnReachedObjToJuiceMaker.raise(Collected);
        const auto* level = Collected->getComponent<CollectibleLvl>();
        OnReachedJuiceMaker.raise(level ? level->Lvl() : 0);
    }
    // Comes after the count has dropped, because it tests whether any bottle is left.
    DeactiveAllCollectibles();
}

void StackController::DeactiveAllCollectibles() {
    if (_collected_which != 1) return;
    Counter += 1;
    // Covers a player who left early: if two of five bottles were launched, the second landing
    // brings Counter to 2 and the coins fly with three bottles still carried.
    if (!_isinArea && Counter == xxx) {
        xxx = Counter = 0;
        PlayCoinFlight();
    }
    // While the player stays in the area the coins wait for the last bottle: with four launched,
    // the fourth landing brings Counter to 4 and the count to 0.
    if (_currentCollected[1] <= 0 && Counter == xxx) {
        xxx = Counter = 0;
        PlayCoinFlight();
    }
}

void StackController::PlayCoinFlight() {
    // Counted before the channel is raised, so listeners already see this flight included.
    ++coinFlights_;
    OnCoinFlight.raise();
}

// An item from another template, or from none, is not pooled. The juice maker's bottle template is
// compared separately because it may differ from the stack's own.
void StackController::Release(GameObject* item) {
    if (!item) return;
    const eng::Prefab* made = item->prefab();
    const Juicmaker* juice = _juiceMaker.get();
    if (made &&
        (made == _collectibleObj[0] || made == _collectibleObj[1] || (juice && made == juice->_bottlePf)))
        eng::ObjectPool::current().giveBack(item);
}

void StackController::LevelFinished() {
    channels::OnFinishedLvl.raise(1);
    GameFlowService* flow = GameFlowService::Instance.get();
    PlayerStateMachine* player = flow ? flow->PlayerStateMachine.get() : nullptr;
    Transform* first = player && player->gameObject().transform().childCount() > 0
                           ? player->gameObject().transform().child(0)
                           : nullptr;
    // Passes the player's first child, or null when there is no player or it has no children, so
    // listeners must accept null.
    TriggerPlayer::OnResetTrigger.raise(first ? &first->gameObject() : nullptr);
}

void StackController::SetParent(Transform* TriggeredObj) {
    if (TriggeredObj) TriggeredObj->setParent(_basePositioin.get(), true);
}

void StackController::PlayParticle() {
    if (eng::ParticleSystem* ps = _particleSystem.get()) ps->play();
}

void StackController::StopParticle() {
    if (eng::ParticleSystem* ps = _particleSystem.get()) ps->stop();
}

// Copies the level from CollectibleLvl into BottleLevel for items that have both; others are
// passed over.
void StackController::SaveBottlesColor() {
    for (auto& ref : _collectedObjs)
        if (GameObject* item = ref.get())
            if (auto* bottle = item->getComponent<BottleLevel>())
                if (auto* level = item->getComponent<CollectibleLvl>()) bottle->Savee(level->Lvl());
}

}  // namespace game
