#include "platform/headless/HeadlessBackend.h"

#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"

namespace eng {

void HeadlessBackend::pollEvents(Engine& /*engine*/) {
    // Made here even without events: step 2 runs before the modules' pass, so adding it is safe.
    InputSystem& input = InputSystem::get();
    for (const InputEvent& e : pendingInput_)
        input.push(e);
    pendingInput_.clear();
}

void HeadlessBackend::render(Engine& engine) {
    // Builds the draw lists and runs the onGui pass (world.runGui) exactly as a window would.
    builder_.build(engine, frame_);
    ++framesRendered_;
}

}  // namespace eng
