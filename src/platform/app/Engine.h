#pragma once
// Engine: owns the world, the clock, the scheduler, the scenes and the prefs, and runs one
// frame at a time in a fixed order (docs/architecture.md, "The frame"). One Engine exists at a
// time; game code reaches it through the static facades (Time, Prefs, SceneManager, World).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Scheduler.h"

namespace eng {

// Platform subsystems (input, physics, tweens, audio, ...) plug into the frame here.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void onInput() {}                                     // step 2, after the backend's events
    virtual void onFixedStep(float /*dt*/) {}                     // step 4, once per fixed step
    virtual void onTweens(float /*dt*/, float /*unscaledDt*/) {}  // step 7
    virtual void onEndOfFrame() {}                                // step 10, last
    virtual void onSceneLoaded(int /*buildIndex*/) {}
    virtual void onShutdown() {}
};

struct EngineOptions {
    // Where prefs and saves live; empty keeps prefs in memory only.
    std::filesystem::path appFolder;
};

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    World& world() { return *world_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    PrefsStore& prefs() { return prefs_; }
    Backend& backend() { return *backend_; }
    const EngineOptions& options() const { return options_; }

    void addModule(std::unique_ptr<EngineModule> module);
    template <class T>
    T* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    // The module of this type, made (default-constructed) and plugged in on first use. This is
    // how subsystems join the frame without the engine naming them.
    template <class T>
    T& moduleOrCreate() {
        if (T* t = module<T>()) return *t;
        auto m = std::make_unique<T>();
        T* raw = m.get();
        addModule(std::move(m));
        return *raw;
    }

    // Builds the scene at this build index (once).
    void start(int sceneIndex = 0);
    // Runs one frame with the given real frame time in seconds.
    void step(double realDelta);
    // Application pause/resume: tells every component, and saves on pause.
    void setPaused(bool paused);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_ || backend_->closeRequested(); }
    // Saves prefs and tears the world down (idempotent; the destructor calls it).
    void shutdown();

private:
    // By index: a hook may plug in a new module (moduleOrCreate), which joins this same pass.
    template <class F>
    void forEachModule(F&& f) {
        for (std::size_t i = 0; i < modules_.size(); ++i)
            f(*modules_[i]);
    }

    std::unique_ptr<Backend> backend_;
    EngineOptions options_;
    Scheduler scheduler_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    PrefsStore prefs_;
    // Walked by index: a hook may plug in a new module (moduleOrCreate) mid-pass.
    std::vector<std::unique_ptr<EngineModule>> modules_;
    double fixedAccumulator_ = 0.0;
    bool started_ = false;
    bool shutDown_ = false;
    bool quitRequested_ = false;
};

// Static access to a few application-wide facts.
class Application {
public:
    static bool isHeadless();
    static std::string persistentDataPath();
    static void quit();
};

}  // namespace eng
