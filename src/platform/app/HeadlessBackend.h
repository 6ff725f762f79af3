#pragma once
// Runs the engine without a display: nothing is drawn, but every frame still runs the GUI
// pass and counts what would have been drawn, so tests and benchmarks can read it.
#include <cstdint>

#include "platform/app/Backend.h"

namespace eng {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vec2 screenSize = Vec2(1080.0f, 1920.0f)) : screen_(screenSize) {}

    bool isHeadless() const override { return true; }
    void pollEvents(Engine& engine) override;
    void render(Engine& engine) override;
    Vec2 screenSize() const override { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    std::int64_t framesRendered() const { return framesRendered_; }

private:
    Vec2 screen_;
    std::int64_t framesRendered_ = 0;
};

}  // namespace eng
