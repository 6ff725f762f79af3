/*
 * Runs the engine without a window for tests. Each constructor settles the app folder and hands it
 * to make(), which clears the event channels and seeds the random numbers with a fixed value
 * before the engine is built. Scenes are added next, start() builds one, and step() or run()
 * advances the frames. After shutdown() the engine is gone, so nothing that reaches into it may be
 * called.
 */
#include "support/TestEngine.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "content/Scenes.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace test {
namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart and the counter keeps folders within one
    // process apart, as in gs-test-4321-0 and gs-test-4321-1.
    path_ = fs::temp_directory_path() /
            ("gs-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken write permission away, which would stop the removal.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

TestEngine::TestEngine(bool persistent) {
    if (persistent) {
        temp_ = std::make_unique<TempDir>();
        folder_ = temp_->path();
    }
    make(folder_);
}

TestEngine::TestEngine(const fs::path& appFolder) : folder_(appFolder) {
    make(folder_);
}

void TestEngine::make(const fs::path& folder) {
    // Tests read the log through LogCapture; the console stays quiet unless asked.
    eng::Log::setConsoleLevel(std::getenv("GS_TEST_LOG") ? eng::LogLevel::Debug : eng::LogLevel::Off);
    eng::ChannelRegistry::clearAll();
    eng::Random::seed(1234);
    auto backend = std::make_unique<eng::HeadlessBackend>();
    // Tests read what each frame would draw (draw lists, Gui commands), so every frame builds it.
    backend->setDrawEveryFrame(true);
    backend_ = backend.get();
    engine_ = std::make_unique<eng::Engine>(std::move(backend),
                                            eng::EngineOptions{folder, content::savedFileNamesInFolder()});
}

TestEngine::~TestEngine() {
    shutdown();
}

void TestEngine::addScene(const std::string& name, std::function<void()> builder) {
    engine_->scenes().addScene(name, std::move(builder));
}

void TestEngine::start(int index) {
    engine_->start(index);
}

void TestEngine::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        engine_->step(dt);
}

void TestEngine::run(double seconds, double dt) {
    // Rounded, so that a quotient such as 17.999 gives 18 frames and not 17.
    int frames = static_cast<int>(std::llround(seconds / dt));
    step(frames, dt);
}

void TestEngine::saveAndWait() {
    engine_->saves().saveNow();
    engine_->saves().waitForWrites();
}

void TestEngine::shutdown() {
    engine_.reset();
    eng::ChannelRegistry::clearAll();
}

}  // namespace test
