#pragma once
// The game's command line: every option, checked where it comes in. Shared by the desktop
// binary, the browser build (whose page address gives the arguments) and the fuzz target.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#if GS_HAVE_SDL
#include "platform/sdl/WindowSize.h"
#endif

namespace cli {

// The longest run --seconds may ask for: a year of game time.
inline constexpr double kMaxSeconds = 365.0 * 24.0 * 3600.0;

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
    bool verbose = false;
    bool levelSelect = false;
    std::string tuning;
    std::string inputScript;
    bool autoplay = false;
    std::string windowed;
    std::string screenshot;
    std::optional<long long> screenshotFrame;
    std::string screenshotFramesText;
    std::vector<std::int64_t> screenshotFrames;
    std::optional<double> sampleEvery;
#if GS_HAVE_SDL
    eng::WindowSize windowSize;  // --windowed, checked with the other flags
#endif
};

// "goblin-squash 0.1.0": what --version prints.
const char* versionText();

// Prints "goblin-squash: <message>" on stderr and returns `code` (2: the command line is wrong).
int fail(const std::string& message, int code = 2);

// Fills o from the command line; returns an exit code when the run should stop here (a wrong
// option or value, --help, --version).
std::optional<int> parseCommandLine(int argc, const char* const* argv, Options& o);

}  // namespace cli
