#pragma once
// JSON as text for files, logs and the page: text that is not UTF-8 is written with U+FFFD in
// its place instead of throwing, so no dump or log line can take the game down.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// indent < 0: one line.
std::string jsonText(const nlohmann::json& value, int indent = -1);

}  // namespace eng
