/*
 * Keeps the bottles waiting at the juice maker: each OnReachedJuiceMaker event adds one, glides it
 * to its place and swings the hammer, and Destack hands them to the player's stack one a frame.
 * start first brings back the saved bottles, and SetPose places them all at once. From then on
 * SpawnedObj, j and l change together: between calls both counters equal the list's size, and the
 * last entry is the next to be handed out. When start finds a needed reference missing, it sets
 * idle_ and joins no event.
 */
#include "carry/Juicmaker.h"

#include <algorithm>
#include <string>

#include "carry/StackController.h"
#include "carry/Stacker.h"
#include "core/PrefKeys.h"
#include "core/SaveData.h"
#include "core/Waiter.h"
#include "goblins/BottleLevel.h"
#include "platform/pool/ObjectPool.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/WorldText.h"
#include "player/TriggerPlayer.h"

namespace game {

void Juicmaker::start() {
    const char* missing = nullptr;
    if (!_stacker)
        missing = "_stacker";
    else if (!_bottlePf)
        missing = "_bottlePf";
    else if (!_stackController)
        missing = "_stackController";
    else if (!wiater)
        missing = "wiater";
    else if (!SaveData::Instance)
        missing = "SaveData";
    if (missing) {
        idle_ = true;
        eng::Log::error("Juicmaker has no {}; it makes no bottles", missing);
        return;
    }
    if (_place.empty()) eng::Log::warn("Juicmaker has no output places yet; bottles gather at the origin");
    if (GameObject* hammer = _hammerJuiceMaker.get()) _startY = hammer->transform().position().y;
    TriggerPlayer::OnJuiceAreaTriggeerd.join(this, "Destack", [this] { startRoutine(Destack()); });
    SpawnedObj.clear();
    // Save writes to the bottle held in g, which Spawnbottle sets, so for the same event it has to
    // run after Spawnbottle.
    StackController::OnReachedJuiceMaker.join(this, "Spawnbottle", [this](int) { Spawnbottle(); });
    StackController::OnReachedJuiceMaker.join(this, "Save", [this](int lvl) { Save(lvl); });

    // Read through the validating layer: a count the game could not have saved is already in range.
    const int n = SaveData::Instance.get()->GetValue(PrefKeys::GENERATEDJUICE);
    // While _startOfGame holds, Spawnbottle stops once the bottle is in the list; the places and
    // both counters come from SetPose after the loop.
    for (int k = 0; k < n; ++k) {
        Spawnbottle();
        if (GameObject* bottle = g.get())
            if (auto* level = bottle->getComponent<BottleLevel>()) level->LoadDataa();
    }
    SetPose();
}

void Juicmaker::Spawnbottle() {
    if (idle_) return;
    // LoopjuicemakerHammer makes this call too, but it returns early while the hammer is swinging,
    // so a bottle made during a swing needs the call here.
    wiater.get()->SetValues(1.0f, [this] { ResetLean(); });
    LoopjuicemakerHammer();
    const Transform* from = _placeOfGeneration.get();
    GameObject* bottle = eng::ObjectPool::current().take(*_bottlePf, from ? from->position() : Vec3(0.0f),
                                                         eng::math::identity());
    g = bottle;
    SpawnedObj.emplace_back(bottle);
    if (_startOfGame) return;
    if (GameObject* b = SpawnedObj[static_cast<std::size_t>(l)].get())
        b->transform().setPosition(from ? from->position() : Vec3(0.0f));
    SetPoseCollectible();
    l += 1;
}

void Juicmaker::SetPoseCollectible() {
    const float spacing = _stackController.get()->DistanceBetweenVerticalCollectibles()[1];
    const Vec3 p = _stacker.get()->GetStackPos(spacing);
    if (GameObject* b = SpawnedObj[static_cast<std::size_t>(j)].get()) {
        b->transform().setRotation(eng::math::euler(-90.0f, 0.0f, 0.0f));  // lying on its side
        eng::Tweens::move(b->transform(), p, _duration);
    }
    // The bottle counts from the moment its glide starts, so Destack can take it before it lands.
    j += 1;
    ShowCount();
}

void Juicmaker::SetPose() {
    _startOfGame = false;
    const float spacing = _stackController.get()->DistanceBetweenVerticalCollectibles()[1];
    for (auto& ref : SpawnedObj) {
        if (GameObject* b = ref.get()) {
            b->transform().setPosition(_stacker.get()->GetStackPos(spacing));
            b->transform().setRotation(eng::math::euler(-90.0f, 0.0f, 0.0f));
        }
        l += 1;
    }
    j = l;
    ShowCount();
}

void Juicmaker::Save(int i) {
    if (GameObject* bottle = g.get())
        if (auto* level = bottle->getComponent<BottleLevel>()) {
            level->Savee(i);
            level->SetColor(i);
        }
}

void Juicmaker::LoopjuicemakerHammer() {
    if (_isRunnnig) return;
    _isRunnnig = true;
    if (GameObject* hammer = _hammerJuiceMaker.get())
        eng::Tweens::moveY(hammer->transform(), Y, _durationOfHammer).pingPong();
    wiater.get()->SetValues(1.0f, [this] { ResetLean(); });
}

void Juicmaker::ResetLean() {
    _isRunnnig = false;
    if (GameObject* hammer = _hammerJuiceMaker.get()) {
        // The swing is cancelled before the move back to _startY, so that two tweens do not drive
        // the hammer's height at once.
        eng::Tweens::cancelAll(*hammer);
        eng::Tweens::moveY(hammer->transform(), _startY, _durationOfHammer);
    }
}

Routine Juicmaker::Destack() {
    StackController* stack = _stackController.get();
    if (idle_ || !stack || stack->CurrentCollected()[0] != 0) co_return;
    // With 7 carried and a MaxCollected of 10, k runs from 7 to 9, so one run hands over at most
    // three bottles.
    for (int k = stack->CurrentCollected()[1]; k < stack->MaxCollected(); ++k) {
        if (!stack->IsInArea()) co_return;
        // With nothing waiting, the remaining turns pass without waiting a frame and the routine
        // ends.
        if (j == 0) continue;
        GameObject* b = SpawnedObj[static_cast<std::size_t>(j - 1)].get();
        if (b) eng::Tweens::cancelAll(*b);  // a bottle still gliding stops where it is
        const int carried = stack->CurrentCollected()[1];
        if (b) stack->ScaleDown(b);
        // The stack filled up meanwhile (another hand-over ran beside this one): the bottle
        // stays where it is, still waiting.
        if (b && stack->CurrentCollected()[1] == carried) co_return;
        // Taking from the end leaves the other indices valid: with j at 5, entry 4 goes, and both
        // counters and the label drop to 4. An entry whose bottle is gone is removed the same way,
        // without touching the player's stack.
        SpawnedObj.erase(SpawnedObj.begin() + (j - 1));
        _stacker.get()->backStackpose();
        j -= 1;
        l -= 1;
        ShowCount();
        co_await eng::WaitNextFrame{};
        // The controller may have been destroyed during the wait, so it is looked up again before
        // the loop uses it.
        stack = _stackController.get();
        if (!stack) co_return;
    }
}

eng::WorldText* Juicmaker::TextOnJuiceMaker() const {
    return _textOnJuiceMaker.get();
}

// The new label keeps its own text until the next ShowCount.
void Juicmaker::TextOnJuiceMaker(eng::WorldText* label) {
    _textOnJuiceMaker = label;
}

void Juicmaker::ShowCount() {
    if (eng::WorldText* label = _textOnJuiceMaker.get()) label->setText(std::to_string(j));
}

}  // namespace game
