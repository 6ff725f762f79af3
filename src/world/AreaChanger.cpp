#include "world/AreaChanger.h"

#include <cmath>

#include "formations/FormationController.h"
#include "world/InteractableDoor.h"
#include "world/LevelProgress.h"

namespace game {

void AreaChanger::start() {
    if (_zone.size() < 2 || _overlay.size() < _zone.size() || _door.size() < 2 || !_door[1]) {
        eng::Log::warn("AreaChanger on '{}': needs two zones, an overlay per zone and door 1; it stays idle",
                       name());
        return;
    }
    LevelProgress::OnFinishedLvl.join(this, "ConvertStageNumtocircleEnv",
                                      [this](int lvl) { ConvertStageNumtocircleEnv(lvl); });
}

void AreaChanger::onDisable() {
    // The area is switched off behind the player: its cheering goblins go back to the pool, and
    // later levels' finishes are none of its business (a passed area that kept listening built a
    // hidden crowd again at every finish).
    LevelProgress::OnFinishedLvl.leave(this, "ConvertStageNumtocircleEnv");
    if (FormationController* f = _formationController.get()) f->Despawn();
}

void AreaChanger::ConvertStageNumtocircleEnv(int lvl) {
    _numberOfenviorments = static_cast<int>(_zone.size());
    // Rounded half to even, as the log has always shown it.
    const float ratio = static_cast<float>(lvl) / static_cast<float>(_numberOfenviorments);
    eng::Log::info("area '{}': level {} comes next, zone cycle {} of {} zones; the celebration zone opens",
                   name(), lvl, static_cast<int>(std::nearbyint(ratio)), _numberOfenviorments);
    ActivateNewZone(0);
}

void AreaChanger::ActivateNewZone(int /*i*/) {
    for (std::size_t j = 0; j < _zone.size(); ++j) {
        if (GameObject* z = _zone[j].get()) z->setActive(false);
        if (GameObject* o = _overlay[j].get()) o->setActive(false);
    }
    if (InteractableDoor* door = _door[1].get()) door->OpenDoor(1);
    if (GameObject* o = _overlay[1].get()) o->setActive(true);
    GameObject* zone = _zone[1].get();
    if (!zone) return;
    zone->setActive(true);
    if (FormationController* f = _formationController.get()) f->TriangleFormation(zone->transform());
}

}  // namespace game
