/*
 * Keeps named colour and float overrides in two separate lists, each searched from the front by
 * name. A setter overwrites the entry it finds or appends one, so a name occurs at most once per
 * list and the getters can stop at the first match. A colour and a float may share a name.
 */
#include "platform/render/MaterialPropertyBlock.h"

namespace eng {

void MaterialPropertyBlock::setColor(std::string_view name, const Vec4& value) {
    for (auto& [n, v] : colors_)
        if (n == name) {
            v = value;
            return;
        }
    // The name is copied into an owned string, so the caller's view may expire after the call.
    // Entries stay in first-set order, which the defaulted operator== compares too.
    colors_.emplace_back(std::string(name), value);
}

Vec4 MaterialPropertyBlock::getColor(std::string_view name, const Vec4& fallback) const {
    for (auto& [n, v] : colors_)
        if (n == name) return v;
    return fallback;
}

bool MaterialPropertyBlock::hasColor(std::string_view name) const {
    for (auto& e : colors_)
        if (e.first == name) return true;
    return false;
}

void MaterialPropertyBlock::setFloat(std::string_view name, float value) {
    for (auto& [n, v] : floats_)
        if (n == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

float MaterialPropertyBlock::getFloat(std::string_view name, float fallback) const {
    for (auto& [n, v] : floats_)
        if (n == name) return v;
    return fallback;
}

bool MaterialPropertyBlock::hasFloat(std::string_view name) const {
    for (auto& e : floats_)
        if (e.first == name) return true;
    return false;
}

void MaterialPropertyBlock::clear() {
    colors_.clear();
    floats_.clear();
}

}  // namespace eng
