#pragma once
// Reading a decimal number from text, the same everywhere. std::from_chars for double is what
// the engine means by a number (no hex, no leading '+', no spaces, the whole text); the libc++ 13
// of the browser toolchain has no floating-point from_chars, and there strtod stands in, held to
// the same rules so that a script or a tuning value reads alike on every platform.
#include <string_view>

namespace eng {

// True when all of `text` is one number as std::from_chars reads it (general format); `out` is
// then its value (NaN and the infinities included: callers that want finite numbers check).
bool parseDouble(std::string_view text, double& out);

// The stand-in where from_chars is missing; public so that the tests hold it to the same cases.
bool parseDoubleWithStrtod(std::string_view text, double& out);

}  // namespace eng
