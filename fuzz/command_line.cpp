// The command line on any arguments (the input split at NUL bytes, as a shell or the browser
// page's address would hand them over): it either stops with an exit code or leaves options
// that hold together and stay within their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace {

void expect(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Help and error texts go nowhere; the checks below are what counts.
    std::cout.rdbuf(nullptr);
    std::cerr.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"goblin-squash"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (auto& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);

    cli::Options o;
    if (cli::parseCommandLine(static_cast<int>(args.size()), argv.data(), o)) return 0;
    expect(!(o.autoplay && !o.inputScript.empty()));
    expect(!o.frames || *o.frames >= 0);
    expect(!o.seconds || (std::isfinite(*o.seconds) && *o.seconds >= 0 && *o.seconds <= cli::kMaxSeconds));
    expect(!o.fixedDt || (std::isfinite(*o.fixedDt) && *o.fixedDt >= 1e-4 && *o.fixedDt <= 1.0));
    expect(!o.screenshotFrame || *o.screenshotFrame >= 1);
    expect(!o.headless || (o.screenshot.empty() && o.windowed.empty()));
#if GS_HAVE_SDL
    expect(o.windowSize.width >= 1 && o.windowSize.width <= eng::WindowSize::kMaxSide);
    expect(o.windowSize.height >= 1 && o.windowSize.height <= eng::WindowSize::kMaxSide);
#endif
    return 0;
}
