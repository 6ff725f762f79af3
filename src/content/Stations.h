#pragma once
// The carrying loop's content: the bottle, the stacked goblin and the carrier templates, the
// stack on the player's back with the juice maker, and in every area the juice maker's machine
// (intake, output shelf, hammer, count label, hand-over area) and the sell counter.
#include "platform/scene/Prefab.h"

namespace eng {
class GameObject;
class SplineAnimate;
class Transform;
}  // namespace eng

namespace game {
class StackController;
class TargetsHolder;
}  // namespace game

namespace content {

struct PlayerParts;

// A juice bottle: glass, cap and juice (the juice, material 2, is tinted by level), tag "Juice".
const eng::Prefab& bottlePrefab();
// A goblin body as the stack rebuilds it after a restart.
const eng::Prefab& stackGoblinPrefab();
// The carrier: a MoverViaSpline with its three handles under its spline container.
const eng::Prefab& carrierPrefab();

// The path animator every flying item carries: the carriers' duration and ease.
eng::SplineAnimate* addFlight(eng::GameObject& item);

// The stack's base and places on the player's back, the stack itself, and the juice maker that
// the areas hand their anchors to.
game::StackController* buildStack(const PlayerParts& player);

// The first area's stations, local to the area root, wired into the area's anchors.
void buildStations(eng::Transform& area, game::TargetsHolder& holder);

}  // namespace content
