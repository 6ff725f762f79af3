#include "bot/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/time/Time.h"

namespace bot {
namespace {

constexpr double kTapGap = 0.35;           // between two taps
constexpr double kLookFirst = 0.5;         // a panel is looked at a moment before it is tapped
constexpr double kPlayAgainDelay = 1.5;    // the win panel's count-up is watched a little
constexpr double kQuietBeforeRetry = 1.5;  // nothing happening at a station: step out and in
constexpr double kExitTime = 1.5;          // the longest step out
constexpr double kTargetTime = 10.0;       // the longest chase of one body or goblin
constexpr double kSkipTime = 20.0;         // how long a given-up target is left alone
constexpr int kTargetSidesteps = 6;        // ... or how often the chase may get stuck
constexpr float kArriveBody = 0.3f;        // walked onto a body: the pick-up trigger has it
constexpr float kArriveGoblin = 1.4f;      // a goblin stays in front, where the hammer lands
constexpr float kArriveStation = 0.3f;
constexpr float kTrack = 1.2f;     // a target found this near where it was is the same one
constexpr float kSlowDown = 0.8f;  // the last stretch to a goal is walked slower
constexpr int kSurveyFrames = 30;  // doors swing and fences rise: the map is redrawn this often

}  // namespace

double Autopilot::now() const {
    return eng::Time::timeAsDouble();
}

void Autopilot::onSceneLoaded(int /*buildIndex*/) {
    view_.forget();
    survey_ = AreaSurvey{};
    nextSurvey_ = 0;
    target_.reset();
    skipped_.clear();
    exit_.reset();
    goal_.reset();
    begin(Task::Wait);
}

void Autopilot::onInput() {
    eng::InputSystem& input = eng::InputSystem::get();
    if (pendingUp_) {
        input.push(eng::InputEvent::pointerUp(*pendingUp_));
        pendingUp_.reset();
    }
    view_.read(snapshot_);
    const Snapshot& s = snapshot_;
    report(s);
    const Decision d = Planner::decide(s);
    if (d.task != task_) begin(d.task);
    act(d, s);
}

void Autopilot::begin(Task t) {
    eng::Log::debug("autoplay: {} at {:.1f} s", taskName(t), now());
    task_ = t;
    taskSince_ = now();
    steering_.reset();
    goal_.reset();
    exit_.reset();
    stationProgress_ = -1;
    target_.reset();
}

// Says when a level is finished and when the win panel comes, in game time: the figures the
// autopilot is run for.
void Autopilot::report(const Snapshot& s) {
    if (!s.inGame) return;
    if (levelPlaying_ == 0) levelStarted_ = now();
    if (!s.levelFinished) levelPlaying_ = GameView::savedLevel();
    if (s.levelFinished && !wasFinished_) {
        levelTimes_.push_back(now());
        eng::Log::info("autoplay: level {} finished at {:.1f} s of game time ({:.1f} s for the level)",
                       levelPlaying_, now(), now() - levelStarted_);
        levelStarted_ = now();
    }
    wasFinished_ = s.levelFinished;
    if (s.winPanel && !sawWin_)
        eng::Log::info("autoplay: all levels cleared at {:.1f} s of game time", now());
    sawWin_ = s.winPanel;
}

void Autopilot::refreshSurvey() {
    const std::vector<eng::GameObject*>& areas = view_.activeAreas();
    if (eng::Time::frameCount() < nextSurvey_ && survey_.sameAreas(areas)) return;
    survey_.survey(areas);
    nextSurvey_ = eng::Time::frameCount() + kSurveyFrames;
}

void Autopilot::act(const Decision& d, const Snapshot& s) {
    if (s.inGame) refreshSurvey();
    switch (d.task) {
        case Task::Wait:
            hold();
            break;
        case Task::TapStart:
            hold();
            tap(view_.startTapPoint(), kLookFirst);
            break;
        case Task::TapPlayAgain:
            hold();
            tap(view_.playAgainPoint(), kPlayAgainDelay);
            break;
        case Task::PickLevel:
            hold();
            tap(view_.levelButtonPoint(GameView::savedLevel()), kLookFirst);
            break;
        case Task::NextArea:
            // Through door 1 to the reset area of the area being left: the oldest standing.
            if (const StationPlace* reset = survey_.station(0, Station::Reset))
                walkTo(reset->goal, s, kArriveStation);
            else
                hold();
            break;
        case Task::Collect:
            collect(s);
            break;
        case Task::Deliver:
            serve(Station::Sell, s, s.onBack + 1000LL * s.goblinsCarried);
            break;
        case Task::FetchBottles:
            if (s.bottlesComing > 0)
                hold();  // the machine is still making them
            else
                serve(Station::Juice, s, s.bottlesCarried + 1000LL * s.bottlesWaiting);
            break;
        case Task::Sell:
            serve(Station::Exchange, s, s.onBack + 1000LL * s.bottlesCarried);
            break;
        case Task::Shop:
        case Task::BuySkin:
        case Task::EquipSkin:
            shop(d, s);
            break;
    }
}

void Autopilot::hold() {
    eng::InputSystem::get().setJoystickOverride(Vec2(0.0f));
    steering_.update(Vec2(0.0f), Vec2(0.0f), false, 0.0f);
}

void Autopilot::walkTo(Vec2 goal, const Snapshot& s, float arrive) {
    if (!goal_ || glm::distance(*goal_, goal) > 1.0f) steering_.reset();
    goal_ = goal;
    const float dist = glm::distance(s.player, goal);
    if (dist <= arrive && !steering_.sidestepping()) {
        hold();
        return;
    }
    const Vec2 step = survey_.map().nextStep(s.player, goal);
    const bool lastLeg = glm::distance(step, goal) < 1e-3f;
    const float strength = lastLeg ? std::clamp((dist - arrive) / kSlowDown + 0.3f, 0.3f, 1.0f) : 1.0f;
    const int before = steering_.sidesteps();
    const Vec2 way =
        steering_.update(s.player, step - s.player, s.playerSpeed > 0.0f, eng::Time::deltaTime());
    if (steering_.sidesteps() > before) {
        ++sidesteps_;
        eng::Log::debug("autoplay: stuck at ({:.1f}, {:.1f}) on the way to ({:.1f}, {:.1f}); stepping aside",
                        s.player.x, s.player.y, goal.x, goal.y);
    }
    const auto [right, forward] = GameView::cameraGroundAxes();
    eng::InputSystem::get().setJoystickOverride(
        Steering::axesFor(way, right, forward, steering_.sidestepping() ? 1.0f : strength));
}

bool Autopilot::tap(std::optional<Vec2> at, double afterSeconds) {
    if (!at || pendingUp_ || now() < nextTap_ || now() - taskSince_ < afterSeconds) return false;
    eng::InputSystem::get().push(eng::InputEvent::pointerDown(*at));
    pendingUp_ = at;
    nextTap_ = now() + kTapGap;
    return true;
}

std::optional<Vec2> Autopilot::chooseTarget(const Snapshot& s) {
    std::erase_if(skipped_, [this](const Skipped& k) { return k.until <= now(); });
    auto skipped = [this](Vec2 p) {
        return std::any_of(skipped_.begin(), skipped_.end(),
                           [p](const Skipped& k) { return glm::distance(k.at, p) < kTrack; });
    };
    // The nearest of a list to `from`, within `within`, leaving out the given-up ones.
    auto nearest = [&](const std::vector<Vec2>& list, Vec2 from, float within) -> std::optional<Vec2> {
        std::optional<Vec2> best;
        for (Vec2 p : list)
            if (glm::distance(p, from) <= within && !skipped(p) &&
                (!best || glm::distance(p, from) < glm::distance(*best, from)))
                best = p;
        return best;
    };
    if (target_) {
        // Bodies fly a little and a goblin struck down leaves its body where it stood: the
        // thing nearest to where the target was is still the target.
        std::optional<Vec2> body = nearest(s.bodies, *target_, kTrack);
        std::optional<Vec2> goblin = body ? std::nullopt : nearest(s.goblins, *target_, kTrack);
        if (body || goblin) {
            target_ = body ? body : goblin;
            targetIsGoblin_ = !body;
            if (now() - targetSince_ <= kTargetTime && steering_.sidesteps() < kTargetSidesteps)
                return target_;
            skipped_.push_back({*target_, now() + kSkipTime});
            eng::Log::debug("autoplay: gave up the {} at ({:.1f}, {:.1f})",
                            targetIsGoblin_ ? "goblin" : "body", target_->x, target_->y);
        }
        target_.reset();
    }
    const float anywhere = 1e9f;
    std::optional<Vec2> body = nearest(s.bodies, s.player, anywhere);
    target_ = body ? body : nearest(s.goblins, s.player, anywhere);
    targetIsGoblin_ = !body;
    targetSince_ = now();
    steering_.reset();
    return target_;
}

void Autopilot::collect(const Snapshot& s) {
    const std::optional<Vec2> target = chooseTarget(s);
    if (!target) {
        // Everything left on the field has been given up for now: deliver what is on the back.
        if (s.goblinsCarried > 0)
            serve(Station::Sell, s, s.onBack + 1000LL * s.goblinsCarried);
        else
            hold();
        return;
    }
    walkTo(*target, s, targetIsGoblin_ ? kArriveGoblin : kArriveBody);
}

std::optional<Vec2> Autopilot::exitPoint(const StationPlace& place, Vec2 player) const {
    const GroundBox& r = place.region;
    const Vec2 l = r.toLocal(player);
    const float out = 1.2f;
    std::array<Vec2, 4> sides = {Vec2(r.half.x + out, l.y), Vec2(-r.half.x - out, l.y),
                                 Vec2(l.x, r.half.y + out), Vec2(l.x, -r.half.y - out)};
    std::sort(sides.begin(), sides.end(),
              [l](Vec2 a, Vec2 b) { return glm::distance(a, l) < glm::distance(b, l); });
    for (Vec2 side : sides) {
        const Vec2 p = r.toWorld(side);
        if (survey_.map().isFree(p) && survey_.map().isClear(player, p)) return p;
    }
    return std::nullopt;
}

void Autopilot::serve(Station which, const Snapshot& s, long long progress) {
    const StationPlace* place = survey_.station(survey_.areaAt(s.player), which);
    if (!place) {
        hold();
        return;
    }
    if (exit_) {
        if (now() < exitUntil_ && place->region.grown(0.8f).contains(s.player)) {
            walkTo(*exit_, s, kArriveStation);
            return;
        }
        exit_.reset();
        stationProgress_ = -1;
    }
    walkTo(place->goal, s, kArriveStation);
    if (!place->region.grown(0.1f).contains(s.player)) {
        stationProgress_ = -1;
        return;
    }
    if (progress != stationProgress_) {
        stationProgress_ = progress;
        stationQuietSince_ = now();
        return;
    }
    if (now() - stationQuietSince_ < kQuietBeforeRetry) return;
    // The station reacts to coming in; nothing happened, so come in again.
    exit_ = exitPoint(*place, s.player);
    exitUntil_ = now() + kExitTime;
    stationQuietSince_ = now();
    ++reentries_;
    eng::Log::debug("autoplay: nothing happens at the {}; stepping out and in again", taskName(task_));
}

void Autopilot::shop(const Decision& d, const Snapshot& s) {
    const bool shown = view_.storeShown();
    serve(Station::Shop, s, 2LL * s.coins + (shown ? 1 : 0));
    const StationPlace* place = survey_.station(survey_.areaAt(s.player), Station::Shop);
    if (!shown || exit_ || !place || !place->region.contains(s.player)) return;
    // The page the task needs first: the upgrade rows, or the skins' cards.
    const bool skins = d.task != Task::Shop;
    if (view_.skinsShown() != skins) {
        tap(view_.tabPoint(skins), 0.0);
        return;
    }
    if (!skins) {
        if (tap(view_.buyPoint(d.slot), 0.0))
            eng::Log::info("autoplay: buying {} for {} coins at {:.1f} s", view_.rowTitle(d.slot),
                           s.upgrades[static_cast<std::size_t>(d.slot)].price, now());
    } else if (tap(view_.skinButtonPoint(d.slot), 0.0)) {
        if (d.task == Task::BuySkin)
            eng::Log::info("autoplay: buying the {} skin for {} coins at {:.1f} s", view_.skinName(d.slot),
                           s.skins[static_cast<std::size_t>(d.slot)].price, now());
        else
            eng::Log::info("autoplay: wearing the {} skin at {:.1f} s", view_.skinName(d.slot), now());
    }
}

}  // namespace bot
