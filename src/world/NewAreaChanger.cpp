#include "world/NewAreaChanger.h"

#include "core/GameFlowService.h"
#include "core/Links.h"
#include "core/SaveData.h"
#include "player/PlayerStateMachine.h"
#include "player/TriggerPlayer.h"
#include "presentation/CameraController.h"
#include "world/InteractableDoor.h"
#include "world/LevelProgress.h"

namespace game {

NewAreaChanger::NewAreaChanger() {
    defineOperation("SapwnNewAreaAfterWait", [this] { SapwnNewAreaAfterWait(); });
}

float NewAreaChanger::SlotZ(int level) const {
    const float z0 = _startPos ? _startPos->position().z : 0.0f;
    return z0 + _distance * static_cast<float>(level);
}

void NewAreaChanger::awake() {
    // Placing an area puts the player at the level's slot: both are needed from the first area on.
    GameFlowService* flow = GameFlowService::Instance.get();
    if (!Links::check(*this, {{"GameFlowService.PlayerStateMachine", flow && flow->PlayerStateMachine},
                              {"SaveData", bool(SaveData::Instance)}}))
        return;
    // One shared handler: the player entering a reset area switches that area's parent off.
    TriggerPlayer::OnResetTrigger.join(this, "DeactivateArea", [](GameObject* x) {
        if (x && x->transform().parent()) x->transform().parent()->gameObject().setActive(false);
    });
    LevelProgress::OnFinishedLvl.join(this, "SpawnNewArea", [this](int) { SpawnNewArea(); });
    SpawnNewArea();
}

void NewAreaChanger::SpawnNewArea() {
    if (_isStartOfGame)
        SapwnNewAreaAfterWait();
    else
        invoke("SapwnNewAreaAfterWait", 3.0f);
}

void NewAreaChanger::SapwnNewAreaAfterWait() {
    if (!_LevelPf) {
        eng::Log::error("NewAreaChanger has no area template");
        return;
    }
    GameObject* g = eng::instantiate(*_LevelPf);
    _spawned.emplace_back(g);
    startRoutine(setPose(Ref<GameObject>(g)));
    i += 1;
}

Routine NewAreaChanger::setPose(Ref<GameObject> g) {
    Transform& player = GameFlowService::Instance->PlayerStateMachine->TransformPlayer();
    const Vec3 p = player.position();
    if (_isStartOfGame) {
        _isStartOfGame = false;
        const int level = SaveData::Instance->GetLevel();
        player.setPosition(Vec3(p.x, p.y, SlotZ(level) + _playerStartOffset));
        // The first area of a scene has no way back: its back fence stands from the start, also
        // after a reload (the doors raise it themselves only once per program run).
        if (GameObject* area = g.get())
            for (InteractableDoor* doors : area->getComponentsInChildren<InteractableDoor>(true))
                doors->ActiveBackFence();
    }
    if (GameObject* area = g.get()) {
        const Vec3 a = area->transform().position();
        area->transform().setPosition(Vec3(a.x, a.y, SlotZ(SaveData::Instance->GetLevel())));
    }
    co_await eng::WaitForEndOfFrame{};
    if (auto* flow = GameFlowService::Instance.get())
        if (auto* cam = flow->CameraController.get()) cam->SetDamping();
}

}  // namespace game
