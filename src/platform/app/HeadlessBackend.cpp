/*
 * Input does nothing; a render runs the GUI hooks, then counts itself.
 */
#include "platform/app/HeadlessBackend.h"

#include "platform/app/Engine.h"

namespace eng {

void HeadlessBackend::pollEvents(Engine& /*engine*/) {}

void HeadlessBackend::render(Engine& engine) {
    engine.world().runGui();
    ++framesRendered_;
}

}  // namespace eng
