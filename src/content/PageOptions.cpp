/*
 * Turns the page's argument words into a PageOptions, or into a sentence about the first argument
 * it refuses. Both public readers run the same loop in readOptions(); only the test reader also
 * tries readTestOption(), before the shared options. The options gather in a local object, so a
 * refusal hands back no half-read set. An option given twice keeps its last value.
 */
#include "content/PageOptions.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace content {
namespace {

// A seed as the address may give it: digits only, within 64 bits.
std::optional<std::uint64_t> readSeed(std::string_view value) {
    for (char c : value)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    std::uint64_t seed = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
    // An empty value passes the digit loop and is caught here, as is a number too big for 64 bits:
    // 18446744073709551616 sets ec to out of range.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return seed;
}

// Shown as given, but cut short and without control characters: it is only a name in a sentence.
std::string shown(std::string_view arg) {
    std::string s;
    for (char c : arg.substr(0, 40))
        s += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
    if (arg.size() > 40) s += "...";
    return "'" + s + "'";
}

std::string refusal(const std::string& what) {
    return "the address " + what + "; the page takes only " + kPageOptionsList + " (nothing was changed)";
}

}  // namespace

namespace {

// The test runs' options past the safe list; false when the argument is none of them. A value
// missing or not of its kind is said in `refused`.
bool readTestOption(const std::vector<std::string>& args, std::size_t& i, PageOptions& o,
                    std::string& refused) {
    const std::string_view arg = args[i];
    const bool takesValue =
        arg == "--frames" || arg == "--seconds" || arg == "--data-dir" || arg == "--dump-state";
    if (arg == "--headless") {
        o.headless = true;
        return true;
    }
    if (!takesValue) return false;
    if (i + 1 == args.size()) {
        refused = "the test run gives " + std::string(arg) + " without its value";
        return true;
    }
    // Steps the caller's index onto the value, so its loop does not read the value as an option.
    const std::string& value = args[++i];
    if (arg == "--data-dir" || arg == "--dump-state") {
        (arg == "--data-dir" ? o.dataDir : o.dumpState) = value;
        return true;
    }
    char* end = nullptr;
    const double v = std::strtod(value.c_str(), &end);
    // The `end` tests catch empty text and trailing letters, as in 5x. The range is written
    // negated so that NaN, which fails both comparisons, is refused too; its upper limit also
    // keeps the cast to long long in range.
    if (end == value.c_str() || *end != '\0' || !(v >= 0.0 && v <= 1e9)) {
        refused = "the test run gives " + std::string(arg) + " " + shown(value) + ", not a number";
        return true;
    }
    if (arg == "--frames")
        o.frames = static_cast<long long>(v);
    else
        o.seconds = v;
    return true;
}

std::variant<PageOptions, std::string> readOptions(const std::vector<std::string>& args, bool testRun) {
    PageOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string refused;
        if (testRun && readTestOption(args, i, o, refused)) {
            if (!refused.empty()) return refused;
        } else if (arg == "--debug") {
            o.debug = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--seed" || arg.substr(0, 7) == "--seed=") {
            if (arg == "--seed" && i + 1 == args.size()) return refusal("gives --seed without a number");
            // Both spellings end in one view: `--seed 7` moves on to the next word, `--seed=7`
            // drops its first seven characters. `--seed --debug` takes --debug as the value and is
            // refused.
            const std::string_view value = arg == "--seed" ? std::string_view(args[++i]) : arg.substr(7);
            o.seed = readSeed(value);
            if (!o.seed)
                return refusal("gives --seed " + shown(value) + ", which is not a whole number from 0 to " +
                               std::to_string(UINT64_MAX));
        } else {
            return refusal("asks for " + shown(arg) + ", which it does not take");
        }
    }
    return o;
}

}  // namespace

std::variant<PageOptions, std::string> readPageOptions(const std::vector<std::string>& args) {
    return readOptions(args, false);
}

std::variant<PageOptions, std::string> readPageTestOptions(const std::vector<std::string>& args) {
    // The loop does not know kPageTestRunWord and would refuse it, so the caller must take it off
    // the list first.
    return readOptions(args, true);
}

}  // namespace content
