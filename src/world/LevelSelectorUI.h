#pragma once
// The level selection screen: one button per level. Choosing a level starts it from a clean save.
#include <string>

#include "core/LoggingComponent.h"

namespace game {

class LevelSelectorUI : public LoggingComponent {
public:
    // The most buttons one selector makes; a larger levelsCount makes this many, with a warning.
    static constexpr int kMaxButtons = 100;
    static inline int Stage = 0;
    static inline const eng::StaticReset StageReset{[] { Stage = 0; }};

    const eng::Prefab* button = nullptr;  // a button with a text label among its children
    Ref<Transform> c_levels;
    int ignoreScenes = 2;
    int i = 0;
    // The vertical distance between buttons in the container (canvas units); the container
    // has no layout of its own.
    float spacing = 190.0f;

    void start() override { GenerateLevelSelector(); }

private:
    void GenerateLevelSelector();
    GameObject* MakeButton(const std::string& btnText);
    void AssignButtonToScene(const std::string& btnText);
    void AssignButtonToLevelGenerator(const std::string& btnText, int sceneIndex);
    void LoadLevel(int level);
    int made_ = 0;
};

// A component with one scene-set value that nothing reads.
class LevelManager : public Component {
public:
    int DesiredStage = 0;
};

}  // namespace game
