#pragma once
// Helpers for the tests that open a real window: running programs (the game under xvfb-run,
// or this test binary re-run under it), reading the PNGs they write, and simple picture
// statistics.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Process.h"

namespace wintest {

// The X server screen the window tests run on: portrait, room for a 1080 × 1920 window.
inline constexpr const char* kXvfbScreen = "-screen 0 1080x1920x24";

// Runs `argv` under `xvfb-run -a` on kXvfbScreen. Parallel xvfb-run calls can race for a
// display number, and the loser sees no X server; such a run is retried a couple of times.
test::ProcessResult runUnderXvfb(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& setEnv = {});

// Full path of xvfb-run, or empty when it is not installed.
std::string xvfbRun();
// True inside a run that this test binary started under xvfb-run.
bool inXvfbChild();
// Path of the running test binary.
std::string selfPath();

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top
    bool valid() const { return width > 0 && height > 0; }
    // Rec. 601 luma, 0..255.
    float luminance(int x, int y) const;
    const std::uint8_t* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    3u];
    }
};
Image loadPng(const std::filesystem::path& file);

struct LumaStats {
    float mean = 0.0f;
    float stddev = 0.0f;
    float low = 0.0f;   // 1st percentile
    float high = 0.0f;  // 99th percentile
};
LumaStats lumaStats(const Image& image);

// How clearly a rectangle's pixels stand out from a band of `band` pixels around it: the
// share of inside pixels whose luminance differs from the band's mean by more than `by`.
float contrastShare(const Image& image, float x, float y, float w, float h, int band = 6, float by = 40.0f);

}  // namespace wintest

// xvfb-run is a test dependency: on CI its absence is a failure, on a developer machine the
// window tests are skipped with the reason.
#define WINTEST_REQUIRE_XVFB()                                                                           \
    do {                                                                                                 \
        if (wintest::xvfbRun().empty()) {                                                                \
            if (std::getenv("CI"))                                                                       \
                FAIL() << "xvfb-run is not installed, so the window tests cannot run "                   \
                          "(scripts/install-deps.sh installs it: packages xvfb and xauth)";              \
            GTEST_SKIP() << "xvfb-run is not installed; the window tests need it (packages xvfb xauth)"; \
        }                                                                                                \
    } while (false)
