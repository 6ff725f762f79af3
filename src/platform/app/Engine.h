#pragma once
// Engine: owns the world, the clock, the scheduler, the scenes and the prefs, and runs one
// frame at a time in a fixed order (docs/architecture.md, "The frame"). One Engine exists at a
// time; game code reaches it through the static facades (Time, Prefs, SceneManager, World).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/app/FrameProfile.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/World.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveStore.h"

namespace eng {

struct EngineOptions {
    EngineOptions(std::filesystem::path folder = {}, std::vector<std::string> saved = {})
        : appFolder(std::move(folder)), savedFiles(std::move(saved)) {}
    // Where prefs and saves live; empty keeps them in memory only.
    std::filesystem::path appFolder;
    // The game's saved files by name in the app folder ("saveId", ...): looked for in a folder
    // of the older one-file-each layout, and carried over into the save snapshot.
    std::vector<std::string> savedFiles;
};

class Engine final : public Runtime {
public:
    explicit Engine(std::unique_ptr<Backend> backend, EngineOptions options = {});
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    World& world() { return *world_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    PrefsStore& prefs() { return saves_.prefs(); }
    SaveStore& saves() { return saves_; }
    Backend& backend() { return *backend_; }
    const EngineOptions& options() const { return options_; }
    // Wall time of the frames' phases (the debug overlay, benchmarks).
    FrameProfile& profile() { return profile_; }

    // Builds the scene at this build index (once).
    void start(int sceneIndex = 0);
    // Runs one frame with the given real frame time in seconds.
    void step(double realDelta);
    Vec2 screenSize() const override { return backend_->screenSize(); }
    bool isHeadless() const override { return backend_->isHeadless(); }
    // Application pause/resume: tells every component, and saves at once on pause (the app may
    // not come back).
    void setPaused(bool paused) override;

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_ || backend_->closeRequested(); }
    // Tears the world down, saves and waits for the last write (idempotent; the destructor
    // calls it).
    void shutdown();

private:
    // Runs f on every module, each call guarded: a module that throws costs its own hook only.
    template <class F>
    void eachModule(const char* phase, F&& f);
    void runFixedSteps();

    std::unique_ptr<Backend> backend_;
    EngineOptions options_;
    Scheduler scheduler_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    SaveStore saves_;
    FrameProfile profile_;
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
