#include "platform/headless/HeadlessBackend.h"

#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/time/Time.h"

namespace eng {

void HeadlessBackend::pollEvents(Engine& /*engine*/) {
    // Made here even without events: step 2 runs before the modules' pass, so adding it is safe.
    InputSystem& input = InputSystem::get();
    for (const InputEvent& e : pendingInput_)
        input.push(e);
    pendingInput_.clear();
}

void HeadlessBackend::render(Engine& engine) {
    if (!everyFrame_ && !requested_) return;
    requested_ = false;
    buildNow(engine);
}

void HeadlessBackend::buildNow(Engine& engine) {
    // The draw lists and the onGui pass (world.runGui), exactly as a window builds them.
    builder_.build(engine, frame_);
    ++framesRendered_;
    lastBuiltFrame_ = Time::frameCount();
}

}  // namespace eng
