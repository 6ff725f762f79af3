#pragma once
// GlScreenshot: reads the window's back buffer (after everything, the ImGui overlay included,
// has been drawn and before it is presented) and writes it as an RGB PNG, top row first.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

class GlScreenshot {
public:
    // RGB bytes, rows from the top.
    static std::vector<std::uint8_t> capture(int width, int height);
    // Written atomically (temp file + rename); false, logged, on failure.
    static bool writePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgb, int width,
                         int height);
};

}  // namespace eng
