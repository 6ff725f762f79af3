#include "platform/base/ParseNumber.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace eng {

bool parseDoubleWithStrtod(std::string_view text, double& out) {
    if (text.empty()) return false;
    // from_chars takes a leading '-' only, and decimal digits only (strtod also takes '+',
    // spaces and hexadecimal "0x1p4").
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size()) return false;
    const char c = text[digits];
    if (c == '+' || c == '-' || c == ' ' || (c >= '\t' && c <= '\r')) return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // from_chars reports out-of-range values (overflow to infinity, underflow to zero) as errors.
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

bool parseDouble(std::string_view text, double& out) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    double v = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
#else
    return parseDoubleWithStrtod(text, out);
#endif
}

}  // namespace eng
