#pragma once
// The game clock. Read anywhere; only the Engine advances it.
#include <cstdint>

namespace eng {

class Time {
public:
    // Timed things (waits, delayed calls, path runs) end when their clock is within this of
    // their target, so something lasting exactly N fixed frames ends on the N-th frame despite
    // the rounding of float frame times.
    static constexpr double kEndEpsilon = 1e-5;

    // Scaled frame time: min(real delta, maximumDeltaTime) x timeScale.
    static float deltaTime();
    // The real frame time, neither capped nor scaled.
    static float unscaledDeltaTime();
    // Game clock in seconds since start (sum of deltaTime). Kept and handed out in double: a float
    // clock after six days of play moves in steps of 1/16 s, and a frame of 1/60 s would add nothing.
    static double time();
    static double timeAsDouble();  // the same as time()
    static double unscaledTime();
    static double unscaledTimeAsDouble();  // the same as unscaledTime()
    static float timeScale();
    static void setTimeScale(float scale);  // negative values are treated as 0
    // Frames begun since start; the first frame is 1.
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int vSyncCount();
    static void setVSyncCount(int count);
    static float fixedDeltaTime() { return 1.0f / 60.0f; }
    // Longest frame the game clock follows (0.1 s unless changed); longer frames are capped.
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);

    // Engine side.
    static void reset();
    static void beginFrame(double realDelta);
};

}  // namespace eng
