#pragma once
// The registry through which the scene's components find its main controllers. Every
// reference is set by the scene; no code writes them. When the scene starts, the registered
// registry names each slot the scene left empty, once, in the log.
#include "core/GameObjects.h"

namespace game {

class TutiralStateMachine;
class LevelProgress;
class ColorPalets;
class StackController;
class ArmyLoader;
class InputController;
class GameEvents;
class Booster;
class PlayerStateMachine;
class HammerController;
class SaveGame;
class StoreController;
class CameraController;
class SkinShop;

class GameFlowService : public Component, public eng::ServiceSingleton<GameFlowService> {
public:
    Ref<game::TutiralStateMachine> tutiralStateMachine;
    Ref<game::LevelProgress> LvlPRogress;
    Ref<game::ColorPalets> ColorPallets;
    Ref<game::StackController> StackController;
    Ref<game::ArmyLoader> ArmyLoader;
    Ref<game::InputController> InputController;
    Ref<game::GameEvents> gameEvents;
    Ref<game::Booster> Booster;
    Ref<game::PlayerStateMachine> PlayerStateMachine;
    Ref<game::HammerController> HammerController;
    Ref<game::SaveGame> SaveGame;
    Ref<game::StoreController> Store;
    Ref<game::CameraController> CameraController;
    Ref<game::SkinShop> Skins;

    void awake() override { registerAsService(this); }
    void start() override;
};

}  // namespace game
