#pragma once
// The JSON written by --dump-state at exit: every pref, the saved record files decoded (null
// when missing), live counters, and what the last frame drew.
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace content {

nlohmann::json dumpState(eng::Engine& engine);

}  // namespace content
