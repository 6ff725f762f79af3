/*
 * Keeps one clock record for the program, which beginFrame moves on and the getters read back.
 * Each step is kept twice, as the real frame time and as that time capped and then scaled. A new
 * scale or cap counts from the next beginFrame.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace eng {
namespace {
struct Clock {
    double time = 0.0, unscaledTime = 0.0;
    float delta = 0.0f, unscaledDelta = 0.0f, scale = 1.0f;
    std::int64_t frame = 0;
    int targetFps = -1, vsync = 1;
    float maxDelta = 0.1f;
};
Clock g;
}  // namespace

float Time::deltaTime() {
    return g.delta;
}
float Time::unscaledDeltaTime() {
    return g.unscaledDelta;
}
double Time::time() {
    return g.time;
}
double Time::timeAsDouble() {
    return g.time;
}
double Time::unscaledTime() {
    return g.unscaledTime;
}
double Time::unscaledTimeAsDouble() {
    return g.unscaledTime;
}
float Time::timeScale() {
    return g.scale;
}
void Time::setTimeScale(float s) {
    g.scale = std::max(0.0f, s);
}
std::int64_t Time::frameCount() {
    return g.frame;
}
int Time::targetFrameRate() {
    return g.targetFps;
}
void Time::setTargetFrameRate(int fps) {
    g.targetFps = fps;
}
int Time::vSyncCount() {
    return g.vsync;
}
void Time::setVSyncCount(int c) {
    g.vsync = std::max(0, c);
}

float Time::maximumDeltaTime() {
    return g.maxDelta;
}
void Time::setMaximumDeltaTime(float s) {
    // The floor of 1 ms keeps a zero or negative cap from stopping the game clock.
    g.maxDelta = std::max(0.001f, s);
}

// Puts the settings back too, not only the times.
void Time::reset() {
    g = Clock{};
}

void Time::beginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    // With the default cap and scale 2, a 0.5 s frame moves time by 0.2 s and unscaledTime by 0.5
    // s.
    double capped = std::min(realDelta, static_cast<double>(maximumDeltaTime()));
    const double scaled = capped * static_cast<double>(g.scale);
    g.unscaledDelta = static_cast<float>(realDelta);
    g.delta = static_cast<float>(scaled);
    g.time += scaled;  // the double step, not the rounded float one: no drift over a long run
    g.unscaledTime += realDelta;
    ++g.frame;
}

}  // namespace eng
