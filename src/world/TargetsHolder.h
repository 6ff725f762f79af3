#pragma once
// The area's anchor points. On creation it gives the juice maker its count label and (the first
// area at once, later ones when the player enters a reset area) hands the stack and juice-maker
// anchors over; when it starts it labels the gate signs, points the coin flight at the sell
// point, tells the army loader where to build and raises OnLoadLvl. The tutorial's targets come
// with the tutorial.
#include <vector>

#include "core/GameChannels.h"
#include "core/GameObjects.h"

namespace eng {
class WorldText;
}

namespace game {

class TargetsHolder : public Component {
public:
    static inline Channel<>& OnLoadLvl = channels::OnLoadLvl;
    // The newest area's places, for the tutorial to point at (the scene hands them to it; a
    // scene without the tutorial ignores them).
    static inline Channel<TargetsHolder&> OnTargetsForTutorial;
    static inline bool _IsPropertySeted = false;
    static inline const StaticReset _IsPropertySetedReset{[] { _IsPropertySeted = false; }};

    std::vector<Ref<eng::WorldText>> _gateTxt;
    Ref<GameObject> JuiceMakerHammer;
    Ref<Transform> _cnetreOfShop;
    std::vector<Ref<Transform>> _target;
    Ref<Transform> _collectArea;
    Ref<Transform> _placeOfExmapleArmy;
    std::vector<Ref<Transform>> _stackPlace;
    Ref<Transform> _PlaceOfGeneration;
    Ref<eng::WorldText> _JuiceNymbers;
    // The places the tutorial's stages point at (marker objects, hidden until shown).
    Ref<Transform> _targetGoblin, _targetJuice, _targetSell, _targetCollectBottle, _targetForge,
        _targetNextStage;

    void awake() override;
    // A passed area (switched off behind the player) stops taking the reset areas' calls.
    void onEnable() override;
    void onDisable() override;
    void start() override;

    void SetNewAreaProperties();

private:
    void SetTargetsForTutorial();
};

}  // namespace game
