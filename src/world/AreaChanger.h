#pragma once
// Switches an area to its zone 1 when the level is finished: the celebration zone behind the
// door, with a triangle of cheering goblins built there.
#include <vector>

#include "core/GameObjects.h"

namespace game {

class FormationController;
class InteractableDoor;

class AreaChanger : public Component {
public:
    Ref<GameObject> _areaPf, _spawnedArea;
    std::vector<Ref<GameObject>> _zone;
    std::vector<Ref<GameObject>> _overlay;
    std::vector<Ref<game::InteractableDoor>> _door;
    Ref<GameObject> _activatedZone;
    int _numberOfenviorments = 0;
    Ref<game::FormationController> _formationController;

    void start() override;
    void onDisable() override;
    void ActivateNewZone(int i);

private:
    void ConvertStageNumtocircleEnv(int lvl);
};

}  // namespace game
