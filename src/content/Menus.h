#pragma once
// The level selector's screen and its button template, and the start scene's splash.
#include "platform/scene/Prefab.h"

namespace content {

const eng::Prefab& levelButtonPrefab();
void buildLevelSelectorScreen();
// What the first frame shows while the game scene is being loaded: the title on the sky.
void buildSplash();

}  // namespace content
