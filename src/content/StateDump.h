#pragma once
// The JSON written by --dump-state at exit: every pref, the saved record files decoded (null
// when missing), and live counters.
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace content {

nlohmann::json dumpState(eng::Engine& engine);

}  // namespace content
