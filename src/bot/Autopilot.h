#pragma once
// The autopilot (--autoplay): plays the game as a person would, through the same input path as
// real input. Each frame, at the input step and before the input system applies the frame's
// events, it looks at the game (GameView), decides what to do (Planner) and does it: it holds
// the joystick through the input system's joystick override (as scripted input does), walking
// round the stations and fences (AreaSurvey's map, Steering), and taps buttons at their
// rectangles on the screen with the pointer (down in one frame, up in the next).
//
// It keeps no link into the game across frames but weak ones, so scene loads ("Play again")
// need nothing from it; it learns of them through onSceneLoaded.
#include <cstdint>
#include <optional>
#include <vector>

#include "bot/AreaSurvey.h"
#include "bot/GameView.h"
#include "bot/Planner.h"
#include "bot/Steering.h"
#include "platform/runtime/EngineModule.h"

namespace bot {

class Autopilot final : public eng::EngineModule {
public:
    void onInput() override;
    void onSceneLoaded(int buildIndex) override;

    Task task() const { return task_; }
    // Game time at which each level was finished in this run, in order.
    const std::vector<double>& levelTimes() const { return levelTimes_; }
    // Times the player got stuck and was stepped aside, in this run.
    int sidesteps() const { return sidesteps_; }
    // Times it stepped out of a station and in again because nothing happened there.
    int reentries() const { return reentries_; }

private:
    void act(const Decision& d, const Snapshot& s);
    void begin(Task t);
    void report(const Snapshot& s);
    void refreshSurvey();

    // Walks toward goal and stands still within `arrive` of it.
    void walkTo(Vec2 goal, const Snapshot& s, float arrive);
    void hold();
    // Presses at a screen point (released the next frame), `afterSeconds` into the task and not
    // sooner than a moment after the last tap; whether it did.
    bool tap(std::optional<Vec2> at, double afterSeconds);
    void collect(const Snapshot& s);
    std::optional<Vec2> chooseTarget(const Snapshot& s);
    // At a station: walk in, stand on its goal, and step out and back in when nothing happens
    // for a while (its trigger reacts to coming in). `progress` changes whenever the station
    // does something for the player.
    void serve(Station which, const Snapshot& s, long long progress);
    std::optional<Vec2> exitPoint(const StationPlace& place, Vec2 player) const;
    void shop(const Decision& d, const Snapshot& s);
    double now() const;

    GameView view_;
    Snapshot snapshot_;  // this frame's, read into the same lists every frame
    AreaSurvey survey_;
    Steering steering_;
    std::int64_t nextSurvey_ = 0;

    Task task_ = Task::Wait;
    double taskSince_ = 0.0;
    std::optional<Vec2> goal_;

    std::optional<Vec2> pendingUp_;
    double nextTap_ = 0.0;

    std::optional<Vec2> target_;
    bool targetIsGoblin_ = false;
    double targetSince_ = 0.0;
    struct Skipped {
        Vec2 at;
        double until;
    };
    std::vector<Skipped> skipped_;

    long long stationProgress_ = -1;
    double stationQuietSince_ = 0.0;
    std::optional<Vec2> exit_;
    double exitUntil_ = 0.0;

    bool wasFinished_ = false;
    bool sawWin_ = false;
    int levelPlaying_ = 0;
    double levelStarted_ = 0.0;
    std::vector<double> levelTimes_;
    int sidesteps_ = 0;
    int reentries_ = 0;
};

}  // namespace bot
