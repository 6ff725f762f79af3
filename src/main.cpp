// goblin-squash: picks a backend, builds the engine and the game's scenes, and runs frames.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "content/Scenes.h"
#include "content/StateDump.h"
#include "content/Tuning.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/input/InputScript.h"
#include "platform/storage/AppFolder.h"
#include "platform/storage/AtomicFile.h"
#include "platform/time/Time.h"

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_stop{false};
void onSignal(int) {
    g_stop = true;
}

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<double> fixedDt;
    std::string dataDir;
    bool fresh = false;
    std::optional<std::uint64_t> seed;
    std::string dumpState;
    bool debug = false;
    bool levelSelect = false;
    std::string tuning;
    std::string inputScript;
};

int fail(const std::string& message, int code = 2) {
    std::cerr << "goblin-squash: " << message << "\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Goblin Squash: squash goblins, stack them, juice them, sell the juice."};
    app.add_flag("--headless", o.headless,
                 "Run without a window (nothing is drawn; frames run as fast as they can)");
    auto* framesOpt =
        app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    auto* secondsOpt = app.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
                           ->check(CLI::NonNegativeNumber);
    framesOpt->excludes(secondsOpt);
    app.add_option("--fixed-dt", o.fixedDt, "Step every frame by SEC seconds (headless default 1/60)")
        ->check(CLI::Range(1e-4, 1.0));
    app.add_option("--data-dir", o.dataDir,
                   "App folder for prefs and saves (default $XDG_DATA_HOME/goblin-squash)");
    app.add_flag("--fresh", o.fresh, "Remove the game's own files from the app folder first (nothing else)");
    app.add_option("--seed", o.seed, "Seed for the random numbers (default: a new one each run)");
    app.add_option("--dump-state", o.dumpState, "Write the game state as JSON to FILE at exit");
    app.add_flag("--debug", o.debug, "Verbose log and the debug overlay");
    app.add_flag("--level-select", o.levelSelect, "Start on the level selector");
    app.add_option("--tuning", o.tuning, "Tuning file (default assets/tuning.toml, or $GS_TUNING)");
    app.add_option("--input-script", o.inputScript, "Play timed input from FILE (format in the README)");
    CLI11_PARSE(app, argc, argv);

    eng::Log::setConsoleLevel(o.debug ? eng::LogLevel::Debug : eng::LogLevel::Info);

    fs::path folder = o.dataDir.empty() ? eng::AppFolder::defaultPath() : fs::path(o.dataDir);
    try {
        eng::AppFolder::ensureExists(folder);
    } catch (const std::exception& e) {
        return fail(std::string("cannot use the app folder: ") + e.what());
    }
    folder = fs::absolute(folder);
    if (o.fresh) {
        int n = eng::AppFolder::removeFiles(folder, content::ownFileNames());
        eng::Log::info("--fresh: removed {} saved file(s) from {}", n, folder.string());
    }

    {
        std::vector<std::string> problems;
        fs::path tuningFile = o.tuning.empty() ? content::Tuning::defaultPath() : fs::path(o.tuning);
        content::Tuning::set(content::Tuning::load(tuningFile, problems));
        for (auto& p : problems)
            eng::Log::error("tuning: {}", p);
    }

    std::optional<eng::InputScript> script;
    if (!o.inputScript.empty()) {
        std::vector<std::string> problems;
        script = eng::InputScript::load(o.inputScript, problems);
        if (!script) {
            for (auto& p : problems) std::cerr << "goblin-squash: " << p << "\n";
            return fail("the input script has errors; nothing was run");
        }
    }

    std::uint64_t seed = o.seed ? *o.seed : std::random_device{}();
    eng::Random::seed(seed);

    std::unique_ptr<eng::Backend> backend;
    if (o.headless) {
        backend = std::make_unique<eng::HeadlessBackend>();
    } else {
        return fail("this build has no window support yet; run it with --headless");
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    eng::Engine engine(std::move(backend), eng::EngineOptions{folder});
    // Before anything makes the input system, so scripted events join the frame they are due in.
    if (script) engine.addModule(std::make_unique<eng::InputScriptPlayer>(std::move(*script)));
    content::GameOptions gameOptions;
    gameOptions.levelSelect = o.levelSelect;
    gameOptions.debug = o.debug;
    content::registerScenes(engine.scenes(), gameOptions);
    engine.start(0);

    const double dt = o.fixedDt ? *o.fixedDt : 1.0 / 60.0;
    std::optional<long long> maxFrames = o.frames;
    if (o.seconds && o.headless) maxFrames = static_cast<long long>(std::llround(*o.seconds / dt));

    long long frame = 0;
    auto last = std::chrono::steady_clock::now();
    while (!g_stop && !engine.quitRequested()) {
        if (maxFrames && frame >= *maxFrames) break;
        if (!maxFrames && o.seconds && eng::Time::timeAsDouble() >= *o.seconds) break;
        double realDelta = dt;
        if (!o.headless && !o.fixedDt) {
            auto now = std::chrono::steady_clock::now();
            realDelta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        engine.step(realDelta);
        ++frame;
    }

    int code = 0;
    if (!o.dumpState.empty()) {
        try {
            eng::atomic_file::write(o.dumpState, content::dumpState(engine).dump(2) + "\n");
        } catch (const std::exception& e) {
            std::cerr << "goblin-squash: could not write the state dump: " << e.what() << "\n";
            code = 1;
        }
    }
    engine.shutdown();
    return code;
}
