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
};

// The options, or one sentence saying which argument the page will not take and what it takes.
std::variant<PageOptions, std::string> readPageOptions(const std::vector<std::string>& args);

}  // namespace content
