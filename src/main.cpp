// goblin-squash: picks a backend, builds the engine and the game's scenes, and runs frames.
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
#include <variant>
#include <vector>

#include "bot/Autopilot.h"
#include "cli/CommandLine.h"
#include "content/Scenes.h"
#include "content/StateDump.h"
#include "content/Tuning.h"
#include "platform/app/Engine.h"
#include "platform/app/RunSampler.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/InputScript.h"
#include "platform/storage/AppFolder.h"
#include "platform/storage/AtomicFile.h"
#include "platform/time/Time.h"
#if GS_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#endif
#ifdef GS_WEB_PAGE
#include "content/PageOptions.h"
#endif
#ifdef __EMSCRIPTEN__
#include "platform/web/IdbfsFolder.h"
#include "platform/web/JsHook.h"
#include "platform/web/WebMainLoop.h"
#endif

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_stop{false};
void onSignal(int) {
    g_stop = true;
}

using cli::fail;
using cli::Options;

#ifdef GS_WEB_PAGE
// The page's options come from its address, which anyone can link to: only its safe list.
// (The page's own test runs put a word first that no address can give: see PageOptions.h.)
std::optional<int> parseCommandLine(int argc, char** argv, Options& o) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool testRun = !args.empty() && args.front() == content::kPageTestRunWord;
    if (testRun) args.erase(args.begin());
    auto read = testRun ? content::readPageTestOptions(args) : content::readPageOptions(args);
    if (auto* refused = std::get_if<std::string>(&read)) return fail(*refused);
    const auto& page = std::get<content::PageOptions>(read);
    o.seed = page.seed;
    o.debug = page.debug;
    o.autoplay = page.autoplay;
    o.headless = page.headless;
    o.frames = page.frames;
    o.seconds = page.seconds;
    o.dataDir = page.dataDir;
    o.dumpState = page.dumpState;
    return std::nullopt;
}
#else
// Every other build takes the whole command line (src/cli/CommandLine).
std::optional<int> parseCommandLine(int argc, char** argv, Options& o) {
    return cli::parseCommandLine(argc, argv, o);
}
#endif

fs::path appFolderPath(const Options& o) {
    return o.dataDir.empty() ? eng::AppFolder::defaultPath() : fs::path(o.dataDir);
}

// The app folder, made when missing and emptied of the game's own files with --fresh.
std::optional<fs::path> prepareAppFolder(const Options& o) {
    fs::path folder = appFolderPath(o);
    try {
        eng::AppFolder::ensureExists(folder);
    } catch (const std::exception& e) {
        fail(std::string("cannot use the app folder: ") + e.what());
        return std::nullopt;
    }
    folder = fs::absolute(folder);
    if (o.fresh) {
        int n = eng::AppFolder::removeFiles(folder, content::ownFileNames());
        eng::Log::info("--fresh: removed {} saved file(s) from {}", n, folder.string());
    }
    return folder;
}

// A broken tuning file is reported and the built-in values stand in for what it got wrong. A
// file named on the command line (or in $GS_TUNING) that cannot be read at all, being missing,
// a folder, a device or too large, stops the run like any other wrong argument.
std::optional<int> loadTuning(const Options& o) {
    const fs::path file = o.tuning.empty() ? content::Tuning::defaultPath() : fs::path(o.tuning);
    std::string why;
    std::optional<std::string> text = content::Tuning::readFile(file, why);
    std::vector<std::string> problems;
    if (text) {
        content::Tuning::set(content::Tuning::parse(*text, file.string(), problems));
    } else {
        if (file != content::Tuning::shippedPath()) return fail("tuning file " + file.string() + " " + why);
        problems.push_back(file.string() + ": " + why + "; using the built-in tuning");
    }
    for (auto& p : problems)
        eng::Log::error("tuning: {}", p);
    return std::nullopt;
}

struct Window {
    std::unique_ptr<eng::Backend> backend;
    eng::HeadlessBackend* headless = nullptr;
#if GS_HAVE_SDL
    eng::SdlBackend* sdl = nullptr;
#endif
};

// The headless backend, or a window; an exit code when neither can be had.
std::variant<Window, int> makeBackend(const Options& o) {
    Window w;
    if (o.headless) {
        auto headless = std::make_unique<eng::HeadlessBackend>();
        w.headless = headless.get();
        w.backend = std::move(headless);
        return w;
    }
#if GS_HAVE_SDL
    eng::SdlBackendOptions wo;
    wo.title = "Goblin Squash";
    wo.width = o.windowSize.width;
    wo.height = o.windowSize.height;
    wo.fitToDisplay = o.windowed.empty();
    wo.screenshotFile = o.screenshot;
    wo.screenshotFrame = o.screenshotFrame.value_or(1);
    wo.screenshotFrames = o.screenshotFrames;
    auto opened = eng::SdlBackend::open(wo);
    if (opened.status == eng::SdlBackend::OpenStatus::NoDisplay) {
        eng::Log::debug("video: {}", opened.reason);
        return fail("no display available (set DISPLAY, or run with --headless)", 1);
    }
    if (!opened.backend) return fail("cannot open a window: " + opened.reason, 1);
    w.sdl = opened.backend.get();
    w.backend = std::move(opened.backend);
    return w;
#else
    return fail("this build has no window support; run it with --headless");
#endif
}

// Counts frames against the frame or time limit and measures the real frame time.
struct FrameClock {
    double dt = 1.0 / 60.0;
    std::optional<long long> maxFrames;
    long long frame = 0;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    eng::HeadlessBackend* headless = nullptr;  // the run's backend when it draws nothing

    explicit FrameClock(const Options& o) : dt(o.fixedDt ? *o.fixedDt : 1.0 / 60.0), maxFrames(o.frames) {
        if (o.seconds && o.headless) maxFrames = static_cast<long long>(std::llround(*o.seconds / dt));
    }
};

// Runs one frame unless the frame or time limit, a close request or a signal ends the run;
// false when it has ended.
bool runFrame(eng::Engine& engine, const Options& o, FrameClock& clock) {
    if (g_stop || engine.quitRequested()) return false;
    if (clock.maxFrames && clock.frame >= *clock.maxFrames) return false;
    if (!clock.maxFrames && o.seconds && eng::Time::timeAsDouble() >= *o.seconds) return false;
    double realDelta = clock.dt;
    if (!o.headless && !o.fixedDt) {
        auto now = std::chrono::steady_clock::now();
        realDelta = std::chrono::duration<double>(now - clock.last).count();
        clock.last = now;
    }
    // A headless run that will dump its state builds its last frame's draw lists, for the dump's
    // draw statistics.
    if (clock.headless && !o.dumpState.empty() && clock.maxFrames && clock.frame + 1 == *clock.maxFrames)
        clock.headless->requestFrame();
    engine.step(realDelta);
    ++clock.frame;
    return true;
}

// The exit code the screenshot asks for: 1 when it was asked for and not written.
int screenshotResult([[maybe_unused]] const Window& w, [[maybe_unused]] const Options& o) {
#if GS_HAVE_SDL
    if (!w.sdl || o.screenshot.empty()) return 0;
    using Shot = eng::SdlBackend::ScreenshotState;
    if (w.sdl->screenshotState() == Shot::Failed) {
        std::cerr << "goblin-squash: the screenshot could not be written (see the log above)\n";
        return 1;
    }
    if (w.sdl->screenshotState() != Shot::Written) {
        std::cerr << "goblin-squash: the game ended before frame "
                  << (o.screenshotFrames.empty() ? o.screenshotFrame.value_or(1) : o.screenshotFrames.back())
                  << "; not every screenshot was taken\n";
        return 1;
    }
#endif
    return 0;
}

int writeStateDump(eng::Engine& engine, const Options& o) {
    if (o.dumpState.empty()) return 0;
    try {
        eng::atomic_file::write(o.dumpState, eng::jsonText(content::dumpState(engine), 2) + "\n");
    } catch (const std::exception& e) {
        std::cerr << "goblin-squash: could not write the state dump: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// Everything one run keeps between its frames (on the heap: in the browser main returns
// before the first frame).
struct Run {
    Options o;
    Window window;
    std::unique_ptr<eng::Engine> engine;
    std::optional<FrameClock> clock;
    std::optional<int> startFailed;  // the exit code of a run that could not start
};

// From the checked command line to the first scene; an exit code when the run cannot start.
std::optional<int> startGame(Run& run) {
    const Options& o = run.o;
    // The named files first: a wrong one stops the run before --fresh has removed anything.
    if (auto code = loadTuning(o)) return code;
    std::optional<eng::InputScript> script;
    if (!o.inputScript.empty()) {
        std::vector<std::string> problems;
        script = eng::InputScript::load(o.inputScript, problems);
        if (!script) {
            for (auto& p : problems)
                std::cerr << "goblin-squash: " << p << "\n";
            return fail("the input script has errors; nothing was run");
        }
    }
    std::optional<fs::path> folder = prepareAppFolder(o);
    if (!folder) return 2;

    eng::Random::seed(o.seed ? *o.seed : std::random_device{}());

    auto made = makeBackend(o);
    if (auto* code = std::get_if<int>(&made)) return *code;
    run.window = std::move(std::get<Window>(made));

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    run.engine = std::make_unique<eng::Engine>(
        std::move(run.window.backend), eng::EngineOptions{*folder, content::savedFileNamesInFolder()});
    eng::Engine& engine = *run.engine;
    // Before anything makes the input system, so scripted events join the frame they are due in.
    if (script) engine.addModule(std::make_unique<eng::InputScriptPlayer>(std::move(*script)));
    if (o.autoplay) engine.addModule(std::make_unique<bot::Autopilot>());
    if (o.sampleEvery) engine.addModule(std::make_unique<eng::RunSampler>(engine, *o.sampleEvery));
    content::GameOptions gameOptions;
    gameOptions.levelSelect = o.levelSelect;
    gameOptions.debug = o.debug;
    content::registerScenes(engine.scenes(), gameOptions);
    engine.start(0);
    run.clock.emplace(o);
    run.clock->headless = run.window.headless;
    return std::nullopt;
}

int finishGame(Run& run) {
    int code = screenshotResult(run.window, run.o);
    if (writeStateDump(*run.engine, run.o) != 0) code = 1;
    run.engine->shutdown();
    return code;
}

#ifdef __EMSCRIPTEN__
// In the browser: the saves are read from IndexedDB first, then the same steps run, one frame
// per animation frame.
[[noreturn]] void runInBrowser(std::unique_ptr<Run> owned) {
    Run* run = owned.release();  // lives as long as the page
    eng::web::IdbfsFolder::load(fs::absolute(appFolderPath(run->o)));
    auto frame = [run, started = false]() mutable {
        if (!run->engine) {
            // Still reading the saves, or another tab took over before the game began.
            if (!eng::web::IdbfsFolder::ready() || eng::web::IdbfsFolder::handedOver()) return true;
            if ((run->startFailed = startGame(*run))) return false;
            // Set-aside copies and --fresh went past the watched writes.
            eng::web::IdbfsFolder::markChanged();
            eng::Engine* engine = run->engine.get();
            eng::web::JsHook::setStateDump([engine] { return eng::jsonText(content::dumpState(*engine)); });
        }
        const bool more = runFrame(*run->engine, run->o, *run->clock);
        if (more && !started) {
            started = true;
            eng::web::JsHook::gameStarted();  // the page shows the canvas from now on
        }
        return more;
    };
    auto done = [run] {
        eng::web::JsHook::setStateDump(nullptr);  // the page asks nothing of a finished game
        return run->startFailed ? *run->startFailed : finishGame(*run);
    };
    eng::web::WebMainLoop::run(frame, done, run->o.headless);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    auto run = std::make_unique<Run>();
    if (auto code = parseCommandLine(argc, argv, run->o)) {
#ifdef __EMSCRIPTEN__
        eng::web::WebMainLoop::exit(*code);
#endif
        return *code;
    }
    eng::Log::setConsoleLevel(run->o.debug || run->o.verbose ? eng::LogLevel::Debug : eng::LogLevel::Info);
#ifdef __EMSCRIPTEN__
    runInBrowser(std::move(run));
#else
    if (auto code = startGame(*run)) return *code;
    while (runFrame(*run->engine, run->o, *run->clock)) {
    }
    return finishGame(*run);
#endif
}
