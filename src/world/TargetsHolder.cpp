#include "world/TargetsHolder.h"

#include "carry/MoneyCollectionVfx.h"
#include "core/GameFlowService.h"
#include "core/SaveData.h"
#include "core/Services.h"
#include "formations/ArmyLoader.h"
#include "platform/ui/WorldText.h"

namespace game {

void TargetsHolder::start() {
    const int level = SaveData::Instance->GetLevel();
    if (_gateTxt.size() >= 3) {
        if (_gateTxt[0]) _gateTxt[0]->setText("Level " + std::to_string(level));
        if (_gateTxt[1]) _gateTxt[1]->setText("Level " + std::to_string(level + 1));
        if (_gateTxt[2] && _gateTxt[0]) _gateTxt[2]->setText(_gateTxt[0]->text());
    }
    if (auto* fx = FxService::Instance.get())
        if (MoneyCollectionVfx* vfx = fx->MoneyCollectionVfx.get()) vfx->WorldTarget(_cnetreOfShop.get());
    ArmyLoader& loader = GameFlowService::Instance->ArmyLoader.require();
    loader.Parent(&transform());
    loader.ExmapleArmyPlace(_placeOfExmapleArmy.get());
    OnLoadLvl.raise();
}

}  // namespace game
