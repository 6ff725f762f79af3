#pragma once
// A headless engine for tests: a temporary app folder, a fixed frame time, and helpers to
// step frames and to build scenes from lambdas.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/base/Log.h"
#include "platform/events/Channel.h"
#include "platform/headless/HeadlessBackend.h"

namespace test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestEngine {
public:
    static constexpr double kDt = 1.0 / 60.0;

    // persistent: prefs and files go to a temp folder (otherwise prefs stay in memory).
    explicit TestEngine(bool persistent = true);
    // Reuses an existing app folder (a restart on the same data).
    explicit TestEngine(const std::filesystem::path& appFolder);
    ~TestEngine();

    eng::Engine& engine() { return *engine_; }
    eng::World& world() { return engine_->world(); }
    eng::HeadlessBackend& backend() { return *backend_; }
    const std::filesystem::path& appFolder() const { return folder_; }

    // Adds a scene to the build list.
    void addScene(const std::string& name, std::function<void()> builder);
    // Builds scene 0 (or the given one) at once.
    void start(int index = 0);
    // Steps n frames of dt seconds.
    void step(int frames = 1, double dt = kDt);
    // Steps frames until `seconds` of game time have passed.
    void run(double seconds, double dt = kDt);
    // Writes what changed and waits until it is on disk.
    void saveAndWait();
    // Destroys the engine (saving everything), as on quit.
    void shutdown();

private:
    void make(const std::filesystem::path& folder);
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path folder_;
    eng::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace test
