/*
 * Runs programs under a virtual X server and turns the pictures they write into numbers that a
 * test can check. runUnderXvfb puts the xvfb-run found on PATH in front of the command and repeats
 * the run when its output says there was no display. Pictures go from loadPng, which yields packed
 * RGB rows, to lumaStats or contrastShare, and both read pixels through Image::luminance. A file
 * that cannot be loaded gives an empty image, for which both return zeros, so callers that need to
 * tell the difference check valid() first.
 */
#include "window/WindowTestSupport.h"

#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace wintest {

test::ProcessResult runUnderXvfb(const std::vector<std::string>& argv,
                                 const std::vector<std::string>& setEnv) {
    // "-a" lets xvfb-run pick a free display number and "-s" hands the next argument to the
    // server. With xvfb-run not installed the first entry would be empty, so callers check for it
    // beforehand.
    std::vector<std::string> full = {xvfbRun(), "-a", "-s", kXvfbScreen};
    full.insert(full.end(), argv.begin(), argv.end());
    test::ProcessResult r;
    for (int attempt = 0; attempt < 3; ++attempt) {
        r = test::runProgram(full, setEnv);
        // Only the output text decides on another attempt, not the exit status, so a program that
        // fails for its own reasons runs once. After the third attempt the result is returned as
        // it is.
        const bool noServer = r.output.find("no display available") != std::string::npos ||
                              r.output.find("Xvfb failed to start") != std::string::npos ||
                              r.output.find("only SDL's 'offscreen'") != std::string::npos;
        if (!noServer) break;
    }
    return r;
}

std::string xvfbRun() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The `<=` lets an empty last entry be tried too. For "/a:/b", of length 5, start goes 0, 3, 6
    // and the loop ends.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / "xvfb-run";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

bool inXvfbChild() {
    const char* v = std::getenv("GS_WINDOW_TEST_CHILD");
    return v && std::string(v) == "1";
}

std::string selfPath() {
    // With the error_code overload a failed read gives an empty path, and so an empty string,
    // instead of an exception.
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

float Image::luminance(int x, int y) const {
    const std::uint8_t* p = at(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

Image loadPng(const std::filesystem::path& file) {
    Image img;
    int w = 0, h = 0, n = 0;
    // The final 3 makes stb_image deliver RGB whatever the file holds; n receives the file's own
    // channel count. The copy below relies on it for its w * h * 3 bytes.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!data) return img;
    img.width = w;
    img.height = h;
    img.rgb.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3u);
    stbi_image_free(data);
    return img;
}

LumaStats lumaStats(const Image& image) {
    LumaStats s;
    if (!image.valid()) return s;
    std::vector<float> l;
    l.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    double sum = 0.0, sq = 0.0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            float v = image.luminance(x, y);
            l.push_back(v);
            sum += v;
            sq += static_cast<double>(v) * v;
        }
    const double n = static_cast<double>(l.size());
    s.mean = static_cast<float>(sum / n);
    // For an evenly coloured picture, rounding can push the difference slightly below zero, and
    // the square root would then be NaN.
    s.stddev = static_cast<float>(std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n))));
    std::sort(l.begin(), l.end());
    s.low = l[static_cast<std::size_t>(n * 0.01)];
    s.high = l[static_cast<std::size_t>(n * 0.99)];
    return s;
}

float contrastShare(const Image& image, float x, float y, float w, float h, int band, float by) {
    // Edges are rounded outwards, so a partly covered pixel counts as inside: x = 10.4 with w =
    // 5.2 gives columns 10 to 15.
    const int x0 = std::max(0, static_cast<int>(std::floor(x))),
              y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(x + w)));
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(y + h)));
    if (x1 <= x0 || y1 <= y0) return 0.0f;
    double ring = 0.0;
    int ringCount = 0;
    for (int yy = std::max(0, y0 - band); yy < std::min(image.height, y1 + band); ++yy)
        for (int xx = std::max(0, x0 - band); xx < std::min(image.width, x1 + band); ++xx) {
            if (xx >= x0 && xx < x1 && yy >= y0 && yy < y1) continue;
            ring += image.luminance(xx, yy);
            ++ringCount;
        }
    // No band is left when the rectangle fills the picture or `band` is 0, and the mean would
    // divide by zero.
    if (ringCount == 0) return 0.0f;
    const float mean = static_cast<float>(ring / ringCount);
    int differ = 0;
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx)
            if (std::abs(image.luminance(xx, yy) - mean) > by) ++differ;
    return static_cast<float>(differ) / static_cast<float>((x1 - x0) * (y1 - y0));
}

}  // namespace wintest
