/*
 * Turns the program's arguments into an Options value, or into an exit code when the run should
 * end at once. CLI11 first checks each option's value and the pairs that need or exclude each
 * other, writing results straight into the caller's struct. Rules that span several options come
 * after, since they need everything parsed, and the texts for frame lists and window size are then
 * turned into typed fields. The first broken rule ends the work, so the struct is complete only
 * when no code is returned.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/base/FrameList.h"
#include "platform/base/ParseNumber.h"

namespace cli {
namespace {

// A number that must be finite and within [lo, hi]. CLI11's own range checks let NaN through
// (every comparison with it is false) and take "inf"; this one reads numbers the way the rest of
// the game does.
CLI::Validator finiteWithin(double lo, double hi) {
    std::ostringstream range;
    // The stream's default six significant digits shape this text: 1e-4 shows as 0.0001, and
    // kMaxSeconds, 31536000, as 3.1536e+07.
    range << "[" << lo << ", " << hi << "]";
    const std::string text = range.str();
    // The lambda runs during parsing, after this function has returned, so it holds copies of the
    // bounds and text. An empty result accepts the value; anything else is the error message.
    return CLI::Validator(
        [lo, hi, text](std::string& value) -> std::string {
            double v = 0;
            if (!eng::parseDouble(value, v) || !std::isfinite(v))
                return "'" + value + "' is not a finite number";
            // Both bounds are allowed, so --seconds 0 passes. NaN has to be gone by now, as it
            // would fail neither comparison.
            if (v < lo || v > hi) return "'" + value + "' is not within " + text;
            return {};
        },
        "NUMBER in " + text);
}

}  // namespace

// GS_VERSION must be a string literal, because the two join at compile time; the caller never
// frees the result.
const char* versionText() {
    return "goblin-squash " GS_VERSION;
}

int fail(const std::string& message, int code) {
    std::cerr << "goblin-squash: " << message << "\n";
    return code;
}

std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& o) {
    CLI::App app{"Goblin Squash: squash goblins, stack them, juice them, sell the juice."};
    app.add_flag("--headless", o.headless,
                 "Run without a window (nothing is drawn; frames run as fast as they can)");
    auto* framesOpt =
        app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    auto* secondsOpt = app.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
                           ->check(finiteWithin(0.0, kMaxSeconds));
    // CLI11 applies an exclusion both ways, so the order of the two flags doesn't matter.
    framesOpt->excludes(secondsOpt);
    app.add_option("--fixed-dt", o.fixedDt, "Step every frame by SEC seconds (headless default 1/60)")
        ->check(finiteWithin(1e-4, 1.0));
    app.add_option("--data-dir", o.dataDir,
                   "App folder for prefs and saves (default $XDG_DATA_HOME/goblin-squash)");
    app.add_flag("--fresh", o.fresh, "Remove the game's own files from the app folder first (nothing else)");
    app.add_option("--seed", o.seed, "Seed for the random numbers (default: a new one each run)");
    app.add_option("--dump-state", o.dumpState, "Write the game state as JSON to FILE at exit");
    app.add_flag("--debug", o.debug, "Verbose log and the debug overlay");
    app.add_flag("--verbose", o.verbose, "Verbose log only (no overlay)");
    app.add_flag("--level-select", o.levelSelect, "Start on the level selector");
    app.add_option("--tuning", o.tuning, "Tuning file (default the shipped tuning.toml, or $GS_TUNING)");
    app.add_option("--input-script", o.inputScript, "Play timed input from FILE (format in the README)");
    app.add_flag("--autoplay", o.autoplay,
                 "Let the autopilot play, through the joystick and taps on the buttons");
    app.add_option("--windowed", o.windowed, "Window size in points, WIDTHxHEIGHT (default 540x960)");
    auto* shotOpt = app.add_option("--screenshot", o.screenshot,
                                   "Save frame N (see --screenshot-frame) as this PNG, then exit");
    auto* frameOpt =
        app.add_option("--screenshot-frame", o.screenshotFrame, "The frame --screenshot saves (default 1)")
            ->check(CLI::PositiveNumber)
            ->needs(shotOpt);
    app.add_option("--screenshot-frames", o.screenshotFramesText,
                   "Save each of these frames (N, A-B or A-B:STEP, comma-separated) as FILE-NNNNNN.png")
        ->needs(shotOpt)
        ->excludes(frameOpt);
    app.add_option("--sample-every", o.sampleEvery,
                   "Log the live objects and the memory in use every SEC seconds of game time")
        ->check(finiteWithin(0.01, kMaxSeconds));
    app.set_version_flag("--version", versionText(), "Print the version and exit");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as exceptions too; exit prints the right text and
        // gives 0 for them, nonzero for real errors.
        return app.exit(e);
    }
    if (!o.screenshotFramesText.empty()) {
        std::string why;
        if (!eng::FrameList::parse(o.screenshotFramesText, o.screenshotFrames, why))
            return fail("--screenshot-frames: " + why);
    }
    if (o.autoplay && !o.inputScript.empty())
        return fail("--autoplay and --input-script both drive the input; use one of them");
    // The frame options need no test here: each requires --screenshot, so parsing has already
    // refused them without it.
    if (o.headless) {
        if (!o.screenshot.empty())
            return fail("--screenshot needs a window; it cannot be used with --headless");
        if (!o.windowed.empty()) return fail("--windowed cannot be used with --headless");
    }
#if GS_HAVE_SDL
    if (!o.windowed.empty()) {
        std::string why;
        auto parsed = eng::WindowSize::parse(o.windowed, &why);
        if (!parsed) return fail("--windowed: " + why);
        o.windowSize = *parsed;
    }
#endif
    // No value means carry on, which differs from an exit code of 0.
    return std::nullopt;
}

}  // namespace cli
