#pragma once
// The tutorial in the game scene: its state machine and the arrow at the screen's edge.
namespace eng {
class RectTransform;
class Transform;
}  // namespace eng
namespace game {
class TutiralStateMachine;
}

namespace content {

// The machine (its places come from each area as it is made) and, on the canvas, the pointer
// with its arrow, hidden until a stage shows it; the arrow keeps below the HUD's top band.
game::TutiralStateMachine* buildTutorial(eng::Transform& canvas, eng::RectTransform* hudBand);

}  // namespace content
