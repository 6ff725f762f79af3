#pragma once
// Strict UTF-8: what JSON writers and readers accept. No overlong forms, no surrogates, nothing
// past U+10FFFF, no stray continuation bytes, nothing cut off at the end.
#include <string_view>

namespace eng {

bool isValidUtf8(std::string_view text);

}  // namespace eng
