/*
 * Turns a frame list into sorted, unique numbers by splitting at commas, checking each item and
 * expanding it into a local vector. The caller's list is replaced only after every item has
 * passed.
 */
#include "platform/base/FrameList.h"

#include <algorithm>
#include <charconv>

namespace eng {
namespace {

bool number(std::string_view text, std::int64_t& out) {
    if (text.empty()) return false;
    // Requiring the parse to end at the last character rejects trailing text such as "12x", and
    // overflow fails through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string quoted(std::string_view s) {
    std::string q(1, '\'');
    q.append(s);
    q.push_back('\'');
    return q;
}

}  // namespace

bool FrameList::parse(std::string_view text, std::vector<std::int64_t>& out, std::string& why) {
    std::vector<std::int64_t> frames;
    if (text.empty()) return why = "no frames given", false;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t comma = std::min(text.find(',', begin), text.size());
        const std::string_view item = text.substr(begin, comma - begin);
        std::int64_t first = 0, last = 0, step = 1;
        const std::size_t dash = item.find('-');
        const std::size_t colon = item.find(':');
        // "10-20:5" splits into 10, 20 and 5, giving 10, 15, 20. A step without a range, as in
        // "5:2", fails, and so does "-5", whose part before the dash is empty.
        const bool ok =
            dash == std::string_view::npos
                ? colon == std::string_view::npos && number(item, first) && (last = first, true)
                : number(item.substr(0, dash), first) &&
                      number(item.substr(dash + 1, colon == std::string_view::npos ? std::string_view::npos
                                                                                   : colon - dash - 1),
                             last) &&
                      (colon == std::string_view::npos || number(item.substr(colon + 1), step));
        if (!ok) return why = quoted(item) + " is not a frame N, a range A-B or A-B:STEP", false;
        if (first < 1 || last > kMaxFrame || first > last || step < 1)
            return why = quoted(item) + ": frames go from 1 to " + std::to_string(kMaxFrame) +
                         ", the first no later than the last, the step at least 1",
                   false;
        // Counted before expanding, so a huge range costs no memory. Repeats count towards the
        // limit because they are removed only at the end.
        if ((last - first) / step + 1 > static_cast<std::int64_t>(kMaxFrames - frames.size()))
            return why = "more than " + std::to_string(kMaxFrames) + " frames", false;
        for (std::int64_t f = first; f <= last; f += step)
            frames.push_back(f);
        // After a trailing comma, begin equals the text size, so the loop runs once more and
        // rejects the empty item.
        begin = comma + 1;
        if (comma == text.size()) break;
    }
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    out = std::move(frames);
    return true;
}

}  // namespace eng
