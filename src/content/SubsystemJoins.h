#pragma once
// The joins between subsystems on different rungs of the game's ladder (docs/architecture.md):
// a lower subsystem raises a channel of its own, a higher one answers it, and the scene that
// made both joins them here, while it is being built (before any awake runs), so nothing is
// raised before its listener is there. Each callback's owner is the listener, so a listener
// destroyed with its scene drops out.
namespace game {
class FxService;
class GameFlowService;
class UIService;
}  // namespace game

namespace content {

void joinSubsystems(const game::GameFlowService& flow, const game::UIService& ui, const game::FxService& fx);

}  // namespace content
