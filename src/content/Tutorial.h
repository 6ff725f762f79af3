#pragma once
// The tutorial in the game scene: its state machine and the arrow at the screen's edge.
namespace eng {
class Transform;
}
namespace game {
class TutiralStateMachine;
}

namespace content {

// The machine (its places come from each area as it is made) and, on the canvas, the pointer
// with its arrow, hidden until a stage shows it.
game::TutiralStateMachine* buildTutorial(eng::Transform& canvas);

}  // namespace content
