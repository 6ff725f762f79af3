#pragma once
// The level selector's screen and its button template.
#include "platform/scene/Prefab.h"

namespace content {

const eng::Prefab& levelButtonPrefab();
void buildLevelSelectorScreen();

}  // namespace content
