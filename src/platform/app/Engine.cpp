/*
 * Builds the engine's parts, drives them through each frame and takes them down again. The
 * constructor wires world, scheduler, scenes and saves together before the backend attaches;
 * step() then passes control from phase to phase, with the profile marked after each. Modules join
 * through their hooks, reached by eachModule. shutdown() runs the last hooks while the world still
 * exists, and the destructor calls it before releasing anything.
 */
#include "platform/app/Engine.h"

#include <stdexcept>

#include "platform/analytics/EventLog.h"
#include "platform/base/Log.h"
#include "platform/storage/AppFolder.h"
#include "platform/time/Time.h"

namespace eng {
namespace {
// Turns whatever f throws into a log line, so the caller goes on to its next call. What f did
// before the throw stays done.
template <class F>
void guarded(const char* phase, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error("frame phase '{}' failed: {}", phase, e.what());
    } catch (...) {
        Log::error("frame phase '{}' failed", phase);
    }
}
}  // namespace

template <class F>
void Engine::eachModule(const char* phase, F&& f) {
    forEachModule([&](EngineModule& m) { guarded(phase, [&] { f(m); }); });
}

// saves_ reads options_ and not the parameter, which has been moved from by then; this works
// because options_ is declared before saves_.
Engine::Engine(std::unique_ptr<Backend> backend, EngineOptions options)
    : backend_(std::move(backend)), options_(std::move(options)), saves_(options_.appFolder) {
    // The clock is static and outlives an engine, so each new one in the process starts it afresh.
    Time::reset();
    world_ = std::make_unique<World>();
    world_->makeCurrent();
    world_->setScheduler(&scheduler_);
    scenes_ = std::make_unique<SceneManager>(*world_);
    scenes_->addLoadListener([this](int index) {
        saves_.saveSoon();  // what the last scene left, as one snapshot
        eachModule("scene loaded", [&](EngineModule& m) { m.onSceneLoaded(index); });
    });
    if (!options_.appFolder.empty()) AppFolder::set(options_.appFolder);
    EventLog::open(options_.appFolder);  // no app folder: the run's events stay in memory
    saves_.open(options_.savedFiles);
    saves_.activate();
    // Attached last, so the backend is handed an engine whose world, scenes and saves are ready to
    // use.
    backend_->attach(*this);
}

// The scene manager was built on the world, so it goes first. The scheduler is cleared once the
// world's objects can no longer use it.
Engine::~Engine() {
    shutdown();
    scenes_.reset();
    world_.reset();
    scheduler_.clear();
    // Later reads in this process (tests between engines) see an empty in-memory store.
    saves_.deactivate();
    detach();
}

Engine& Engine::current() {
    // The cast holds only while the current Runtime is an Engine; nothing checks it at run time.
    return static_cast<Engine&>(Runtime::current());
}
Engine* Engine::currentOrNull() {
    return static_cast<Engine*>(Runtime::currentOrNull());
}

void Engine::start(int sceneIndex) {
    if (started_) return;
    // Set before the scene count is looked at, so a start with no scenes also uses up the one
    // call.
    started_ = true;
    if (scenes_->sceneCount() == 0) {
        Log::warn("no scenes in the build list; the world starts empty");
        return;
    }
    scenes_->loadNow(sceneIndex);
}

void Engine::step(double realDelta) {
    if (shutDown_) return;
    profile_.beginFrame();
    // 1. Time.
    Time::beginFrame(realDelta);
    // 2. Input.
    guarded("input", [&] { backend_->pollEvents(*this); });
    eachModule("input", [](EngineModule& m) { m.onInput(); });
    profile_.mark(FramePhase::Input);
    // 3. Start.
    world_->runStarts();
    profile_.mark(FramePhase::Start);
    // 4. Physics, in fixed steps of game time.
    runFixedSteps();
    profile_.mark(FramePhase::Physics);
    // 5. Update.
    world_->runUpdates();
    profile_.mark(FramePhase::Update);
    // 6. Timed routines and delayed calls.
    guarded("routines", [&] { scheduler_.resumeFrame(); });
    profile_.mark(FramePhase::Routines);
    // 7. Tweens.
    eachModule("tweens", [](EngineModule& m) { m.onTweens(Time::deltaTime(), Time::unscaledDeltaTime()); });
    profile_.mark(FramePhase::Tweens);
    // 8. LateUpdate.
    world_->runLateUpdates();
    profile_.mark(FramePhase::LateUpdate);
    // 9. Draw.
    guarded("draw", [&] { backend_->render(*this); });
    profile_.mark(FramePhase::Draw);
    // 10. End of frame.
    guarded("end of frame", [&] { scheduler_.resumeEndOfFrame(); });
    // Objects marked for destruction go before a pending scene is loaded, and the save follows the
    // modules' end-of-frame hooks, so it comes after whatever they changed.
    guarded("destroy", [&] { world_->processDestroys(); });
    guarded("scene load", [&] { scenes_->processPendingLoad(); });
    eachModule("end of frame", [](EngineModule& m) { m.onEndOfFrame(); });
    guarded("save", [&] { saves_.endOfFrame(Time::unscaledDeltaTime()); });
    profile_.mark(FramePhase::EndOfFrame);
    profile_.endFrame();
    guarded("present", [&] { backend_->endFrame(*this); });
}

// Time short of a full step is carried to the next frame. With a step of 0.02 s, a frame of 0.05 s
// runs two steps and keeps 0.01; another such frame makes 0.06 and runs three.
void Engine::runFixedSteps() {
    const double fixed = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    // The small slack lets a sum that rounding left just under a full step still count as one.
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        eachModule("physics", [&](EngineModule& m) { m.onFixedStep(static_cast<float>(fixed)); });
    }
    // A step taken on that slack can leave a tiny negative remainder.
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

void Engine::setPaused(bool paused) {
    // Components hear of the pause first, so what they store in response is part of the save
    // below.
    world_->broadcastApplicationPause(paused);
    if (paused) guarded("save", [&] { saves_.saveNow(); });
}

void Engine::shutdown() {
    if (shutDown_) return;
    // Set before the hooks run, so a call to shutdown() from inside one returns at once.
    shutDown_ = true;
    eachModule("shutdown", [](EngineModule& m) { m.onShutdown(); });
    guarded("shutdown", [&] { world_->destroyAll(); });
    // Modules are freed only after the world is destroyed, since objects being torn down may still
    // reach them. The save comes last and so follows all of it.
    clearModules();
    guarded("save", [&] { saves_.finish(); });
}

bool Application::isHeadless() {
    Engine* e = Engine::currentOrNull();
    // With no engine the answer is true.
    return !e || e->backend().isHeadless();
}

std::string Application::persistentDataPath() {
    return AppFolder::persistentDataPath();
}

void Application::quit() {
    // Only raises a flag that quitRequested() reports; the frame in progress runs to its end.
    if (Engine* e = Engine::currentOrNull()) e->requestQuit();
}

}  // namespace eng
