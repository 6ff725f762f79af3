#include "content/LevelEndShot.h"

#include "content/Templates.h"
#include "core/GameFlowService.h"
#include "core/Links.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "player/PlayerStateMachine.h"
#include "world/LevelProgress.h"
#include "world/NewAreaChanger.h"

namespace content {
using eng::Vec3;

void LevelEndShot::start() {
    ready_ = game::Links::check(*this, {{"shot", bool(shot)}});
    if (!ready_) return;
    shot->setEnabled(false);
    game::LevelProgress::OnFinishedLvl.join(this, "Show", [this](int) { Show(); });
}

void LevelEndShot::Show() {
    if (!ready_) return;
    eng::VirtualCamera* cam = shot.get();
    auto* flow = game::GameFlowService::Instance.get();
    game::PlayerStateMachine* player = flow ? flow->PlayerStateMachine.get() : nullptr;
    auto* areas = eng::findObjectOfType<game::NewAreaChanger>(true);
    if (!cam || !player || !areas) return;
    // Raised before the next area is made, so this is still the area the level was played in.
    const eng::GameObject* area = areaAround(*areas, player->transform().position().z);
    if (!area) return;
    // Over the end of the field, looking at door 1 (z +35) and the crowd beside the path.
    const Vec3 root = area->transform().position();
    const Vec3 eye = root + Vec3(0.0f, 14.0f, 12.0f);
    cam->setFollow(nullptr);
    cam->transform().setPosition(eye);
    cam->transform().setRotation(eng::math::lookRotation(root + Vec3(0.0f, 0.5f, 31.0f) - eye));
    cam->setEnabled(true);
    left_ = holdTime;
}

void LevelEndShot::update() {
    if (left_ <= 0.0f) return;
    left_ -= eng::Time::deltaTime();
    if (left_ > 0.0f) return;
    if (eng::VirtualCamera* cam = shot.get()) cam->setEnabled(false);
}

}  // namespace content
