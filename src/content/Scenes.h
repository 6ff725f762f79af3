#pragma once
// The build list: "InitializeScene", "LevelSelector", "All Levels", in that order.
#include <string>
#include <vector>

#include "content/GameOptions.h"

namespace eng {
class SceneManager;
}

namespace content {

void registerScenes(eng::SceneManager& scenes, const GameOptions& options);

void buildInitializeScene(const GameOptions& options);
void buildLevelSelector(const GameOptions& options);
void buildAllLevels(const GameOptions& options);

// The saved record files, by the names the game gives them ("Id", "Collectible", "Bottle").
const std::vector<std::string>& savedFileNames();
// The same files as named in the app folder ("saveId", ...).
std::vector<std::string> savedFileNamesInFolder();
// Every file of the game in the app folder (for --fresh): the engine's and the saves.
std::vector<std::string> ownFileNames();

}  // namespace content
