/*
 * Builds triangles of pooled instances under a container and takes them down again.
 * TriangleFormation checks the links, lays the instances out around the origin, then moves the
 * filled container to the zone and turns it toward the look target. Each triangle is recorded in
 * _built, which Despawn and Containers work from.
 */
#include "formations/FormationController.h"

#include <cmath>

#include "core/GameFlowService.h"
#include "formations/ContainerComponent.h"
#include "platform/pool/ObjectPool.h"
#include "player/PlayerStateMachine.h"

namespace game {

void FormationController::start() {
    checkLinks();
}

bool FormationController::checkLinks() {
    // The check runs once and its result is kept, so the links must be set before start or the
    // first TriangleFormation, whichever comes first.
    if (_checked) return _ready;
    _checked = true;
    auto* flow = GameFlowService::Instance.get();
    if (flow) _player = flow->PlayerStateMachine;
    // Only the first missing link in this order is named in the log.
    const char* missing = !prefab        ? "prefab"
                          : !_lookTarget ? "_lookTarget"
                          : !flow        ? "GameFlowService"
                          : !_player     ? "GameFlowService.PlayerStateMachine"
                                         : nullptr;
    if (missing) eng::Log::error("FormationController on '{}' has no {}; it builds nothing", name(), missing);
    _ready = missing == nullptr;
    return _ready;
}

void FormationController::TriangleFormation(Transform& pos) {
    // Called before this component started (the same frame it was made): check now.
    if (!checkLinks()) return;
    PlayerStateMachine* psm = _player.get();
    Transform* look = _lookTarget.get();
    if (!psm || !look) return;  // gone since the start
    auto& pool = eng::ObjectPool::current();
    const Transform& player = psm->TransformPlayer();
    Built built;
    GameObject* container = GameObject::create("Container");
    built.container = container;
    Transform& c = container->transform();
    for (int i = 1; i <= _numberOfRows; ++i) {
        // With _rowOffset = -1 and _xOffset = 1, row 1 stands at x = 0, 1 and row 2 at x = -1, 0,
        // 1, 2: each row is two longer and keeps the same centre.
        const float x0 = _rowOffset * static_cast<float>(i - 1) - 1.0f;
        const float z = _yOffset * static_cast<float>(i - 1);
        for (int k = 1; k <= 2 * i; ++k) {
            // Made where a fresh instance would be, turned toward the player from there, then placed.
            GameObject* go = pool.take(*prefab, Vec3(0.0f), eng::math::identity());
            if (!go) continue;
            // Turned while still at the origin, so the instances of a triangle share one facing;
            // after setPosition each would turn by its own angle.
            go->transform().lookAt(player);
            go->transform().setPosition(Vec3(x0 + _xOffset * static_cast<float>(k), 0.0f, z));
            go->transform().setParent(&c, true);
            built.instances.emplace_back(go);
        }
    }
    // The container moves only once it is filled, so its children keep their layout and travel
    // with it.
    c.setPosition(pos.position());
    c.setParent(&pos, true);
    const Vec3 target = look->position();
    const Vec3 at = c.position();
    const Vec3 flat(target.x - at.x, 0.0f, target.z - at.z);
    // A target straight above or below leaves no horizontal direction to look along, so the
    // container then keeps its rotation.
    if (flat.x * flat.x + flat.z * flat.z > 1e-12f) c.setRotation(eng::math::lookRotation(flat));
    container->addComponent<ContainerComponent>();
    _built.push_back(std::move(built));
}

void FormationController::Despawn() {
    auto& pool = eng::ObjectPool::current();
    for (Built& b : _built) {
        // Instances that went with their zone are simply gone.
        for (auto& r : b.instances)
            if (GameObject* go = r.get(); go && !go->isBeingDestroyed()) pool.giveBack(go);
        // The instances are the container's children, so they go back to the pool first;
        // destroying the container earlier would take them with it.
        if (GameObject* container = b.container.get()) eng::destroy(container);
    }
    _built.clear();
}

std::vector<GameObject*> FormationController::Containers() const {
    std::vector<GameObject*> out;
    // A container that was destroyed with its zone is left out, though its record stays in _built
    // until Despawn.
    for (const Built& b : _built)
        if (GameObject* go = b.container.get()) out.push_back(go);
    return out;
}

}  // namespace game
