#include "platform/app/Engine.h"

#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/storage/AppFolder.h"
#include "platform/time/Time.h"

namespace eng {
namespace {
Engine* g_engine = nullptr;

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

Engine::Engine(std::unique_ptr<Backend> backend, EngineOptions options)
    : backend_(std::move(backend)),
      options_(std::move(options)),
      prefs_(options_.appFolder.empty() ? std::filesystem::path{} : options_.appFolder / "prefs") {
    if (g_engine) throw std::logic_error("only one Engine may run at a time");
    g_engine = this;
    Time::reset();
    world_ = std::make_unique<World>();
    world_->makeCurrent();
    world_->setScheduler(&scheduler_);
    scenes_ = std::make_unique<SceneManager>(*world_);
    scenes_->addLoadListener([this](int index) {
        for (std::size_t mi = 0; mi < modules_.size(); ++mi)
            guarded("scene loaded", [&] { modules_[mi]->onSceneLoaded(index); });
    });
    if (!options_.appFolder.empty()) AppFolder::set(options_.appFolder);
    prefs_.load();
    prefs_.activate();
    backend_->attach(*this);
}

Engine::~Engine() {
    shutdown();
    scenes_.reset();
    world_.reset();
    scheduler_.clear();
    // Later reads in this process (tests between engines) see an empty in-memory store.
    prefs_.deactivate();
    g_engine = nullptr;
}

Engine& Engine::current() {
    if (!g_engine) throw std::logic_error("no Engine is running");
    return *g_engine;
}
Engine* Engine::currentOrNull() {
    return g_engine;
}

void Engine::addModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
}

void Engine::start(int sceneIndex) {
    if (started_) return;
    started_ = true;
    if (scenes_->sceneCount() == 0) {
        Log::warn("no scenes in the build list; the world starts empty");
        return;
    }
    scenes_->loadNow(sceneIndex);
}

void Engine::step(double realDelta) {
    if (shutDown_) return;
    // 1. Time.
    Time::beginFrame(realDelta);
    // 2. Input.
    guarded("input", [&] {
        backend_->pollEvents(*this);
        for (std::size_t mi = 0; mi < modules_.size(); ++mi)
            modules_[mi]->onInput();
    });
    // 3. Start.
    world_->runStarts();
    // 4. Physics, in fixed steps of game time.
    const double fixed = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        for (std::size_t mi = 0; mi < modules_.size(); ++mi)
            guarded("physics", [&] { modules_[mi]->onFixedStep(static_cast<float>(fixed)); });
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    // 5. Update.
    world_->runUpdates();
    // 6. Timed routines and delayed calls.
    guarded("routines", [&] { scheduler_.resumeFrame(); });
    // 7. Tweens.
    for (std::size_t mi = 0; mi < modules_.size(); ++mi)
        guarded("tweens", [&] { modules_[mi]->onTweens(Time::deltaTime(), Time::unscaledDeltaTime()); });
    // 8. LateUpdate.
    world_->runLateUpdates();
    // 9. Draw.
    guarded("draw", [&] { backend_->render(*this); });
    // 10. End of frame.
    guarded("end of frame", [&] { scheduler_.resumeEndOfFrame(); });
    guarded("destroy", [&] { world_->processDestroys(); });
    guarded("scene load", [&] { scenes_->processPendingLoad(); });
    prefs_.flushIfDirty();
    for (std::size_t mi = 0; mi < modules_.size(); ++mi)
        guarded("end of frame", [&] { modules_[mi]->onEndOfFrame(); });
    guarded("present", [&] { backend_->endFrame(*this); });
}

void Engine::setPaused(bool paused) {
    world_->broadcastApplicationPause(paused);
    if (paused) prefs_.flush();
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    for (std::size_t mi = 0; mi < modules_.size(); ++mi)
        guarded("shutdown", [&] { modules_[mi]->onShutdown(); });
    guarded("shutdown", [&] { world_->destroyAll(); });
    if (prefs_.dirty()) prefs_.flush();
    modules_.clear();
}

bool Application::isHeadless() {
    Engine* e = Engine::currentOrNull();
    return !e || e->backend().isHeadless();
}

std::string Application::persistentDataPath() {
    return AppFolder::persistentDataPath();
}

void Application::quit() {
    if (Engine* e = Engine::currentOrNull()) e->requestQuit();
}

}  // namespace eng
