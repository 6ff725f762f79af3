#pragma once
// PageOptions: the options the browser page takes from its address (`?arg=--seed&arg=7`).
//
// A link can be posted anywhere and opened by anyone, so the address may only give options
// that change nothing the player keeps and read nothing but the game's own files: the seed, the
// debug overlay and the autopilot. Options that delete or rewrite saves (--fresh,
// --level-select), name files or folders (--data-dir, --dump-state, --tuning, --input-script,
// --screenshot) or stop the game (--frames, --seconds) are refused before anything runs, and so
// is anything else. The page reads its options here and nowhere else.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace content {

// What the address may give, as the page tells a visitor.
inline constexpr const char* kPageOptionsList = "--seed N, --debug and --autoplay";

struct PageOptions {
    std::optional<std::uint64_t> seed;
    bool debug = false;
    bool autoplay = false;
    // Test runs only (below): a headless run that stops by itself and dumps its state.
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string dumpState;
};

// The options, or one sentence saying which argument the page will not take and what it takes.
std::variant<PageOptions, std::string> readPageOptions(const std::vector<std::string>& args);

// The page's own test runs (the same game as the desktop build, tests/web/page-run.mjs) give the
// page their options through a script set before it loads, never through the address: the page
// then puts this word first, and takes, besides the safe list, --headless, --frames N,
// --seconds S, --data-dir DIR and --dump-state FILE (folders and files of the page's own
// in-memory file system). The page refuses the word in an address.
inline constexpr const char* kPageTestRunWord = "--page-test-run";
std::variant<PageOptions, std::string> readPageTestOptions(const std::vector<std::string>& args);

}  // namespace content
