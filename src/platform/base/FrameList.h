#pragma once
// A list of frame numbers written as text, for taking several screenshots in one run:
// comma-separated items, each a frame "N", a range "A-B" or a range with a step "A-B:S"
// (A, A+S, ... up to B). Frames are counted from 1. The result is sorted with no repeats.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct FrameList {
    static constexpr std::int64_t kMaxFrame = 1000000000;  // about six months at 60 fps
    static constexpr std::size_t kMaxFrames = 10000;       // pictures in one run

    // False, with `why` saying what is wrong (and `out` untouched), for anything else.
    static bool parse(std::string_view text, std::vector<std::int64_t>& out, std::string& why);
};

}  // namespace eng
