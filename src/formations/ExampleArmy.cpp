/*
 * Fills an army's formation with pooled units and walks them to their points. call enables the
 * component and sets Count and the parent; each update then runs SetFormation, which evaluates the
 * points, has Spawn1 add missing units and moves the units along. When Count is reached, Spawn1
 * raises OnSpawnFinish and schedules Disable, which restores the player's normal speed, raises
 * OnLoadingOver and stops the updates. tt is a separate loop that takes instances and gives them
 * back.
 */
#include "formations/ExampleArmy.h"

#include "core/GameFlowService.h"
#include "formations/BoxFormation.h"
#include "platform/pool/ObjectPool.h"
#include "player/PlayerStateMachine.h"

namespace game {

ExampleArmy::ExampleArmy() {
    // The delayed invoke in Spawn1 names the operation by this string, so the two must match.
    defineOperation("Disable", [this] { Disable(); });
}

FormationBase* ExampleArmy::Formation() {
    if (!_formation) _formation = getComponent<FormationBase>();
    return _formation.get();
}

void ExampleArmy::call() {
    setEnabled(true);
    Count = boxFormation ? boxFormation->UnitWidth() * boxFormation->UnitDepth() : 0;
    GameObject* parent = GameObject::create("Unit Parent", &transform());
    _parent = &parent->transform();
}

void ExampleArmy::SetFormation() {
    FormationBase* f = Formation();
    if (!f) return;
    _points = f->EvaluatePoints();
    // Unit j belongs to point j, so only the points past the existing units are passed on: 20
    // points with 15 units spawn the last 5.
    if (_spawnedUnits.size() < _points.size())
        Spawn1(std::vector<Vec3>(_points.begin() + static_cast<std::ptrdiff_t>(_spawnedUnits.size()),
                                 _points.end()));
    const Vec3 origin = transform().position();
    const float step = _unitSpeed * eng::Time::deltaTime();
    for (std::size_t j = 0; j < _spawnedUnits.size() && j < _points.size(); ++j) {
        GameObject* unit = _spawnedUnits[j].get();
        // A unit that is gone keeps its slot, so the units after it keep their points.
        if (!unit) continue;
        Transform& t = unit->transform();
        const Vec3 target = origin + _points[j];
        if (t.position() != target) t.setPosition(eng::math::moveTowards(t.position(), target, step));
    }
}

void ExampleArmy::Spawn1(const std::vector<Vec3>& points) {
    if (!_unitPrefab) return;
    auto& pool = eng::ObjectPool::current();
    const Vec3 origin = transform().position();
    for (const Vec3& p : points)
        _spawnedUnits.emplace_back(pool.take(*_unitPrefab, origin + p, eng::math::identity(), _parent.get()));
    if (_points.size() < _spawnedUnits.size()) Kill(static_cast<int>(_spawnedUnits.size() - _points.size()));
    // _once keeps later top-up spawns from reporting the army again.
    if (!_once && static_cast<int>(_spawnedUnits.size()) >= Count) {
        invoke("Disable", 1.0f);
        _once = true;
        OnSpawnFinish.raise(this);
    }
}

void ExampleArmy::Kill(int num) {
    auto& pool = eng::ObjectPool::current();
    // Units leave from the back, so the remaining ones keep their index and point. A num larger
    // than the list just empties it.
    for (int k = 0; k < num && !_spawnedUnits.empty(); ++k) {
        if (GameObject* unit = _spawnedUnits.back().get()) pool.giveBack(unit);
        _spawnedUnits.pop_back();
    }
}

void ExampleArmy::Disable() {
    if (auto* flow = GameFlowService::Instance.get())
        if (auto* player = flow->PlayerStateMachine.get()) player->Speed(player->NormalSpeeed());
    OnLoadingOver.raise();
    setEnabled(false);
}

void ExampleArmy::despan() {
    eng::ObjectPool::current().giveBackAll();
}

void ExampleArmy::Generate() {
    if (!_unitPrefab) return;
    auto& pool = eng::ObjectPool::current();
    // All instances are held at once before despan returns them; giving each back at once would
    // let the pool reuse a single one.
    for (int k = 0; k < 1600; ++k)
        if (GameObject* go = pool.take(*_unitPrefab, Vec3(0.0f), eng::math::identity())) go->setActive(false);
    despan();
}

tt::tt() {
    defineOperation("s", [this] { s(); });
    defineOperation("Generate", [this] { Generate(); });
}

void tt::start() {
    Generate();
}

void tt::Generate() {
    if (!pf) return;
    for (int k = 0; k < 4; ++k)
        xx.emplace_back(eng::ObjectPool::current().take(*pf, Vec3(0.0f), eng::math::identity()));
    // Generate and s schedule each other, so the cycle runs on by itself; without a prefab the
    // early return means it never starts.
    invoke("s", 1.0f);
}

void tt::s() {
    eng::ObjectPool::current().giveBackAll();
    invoke("Generate", 1.0f);
}

}  // namespace game
