#pragma once
// Per-renderer material overrides: named colours and floats that replace the shared material's
// values for one renderer (or one of its material slots) without copying the material.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Math.h"

namespace eng {

class MaterialPropertyBlock {
public:
    // The base colour property every material has.
    static constexpr std::string_view kColor = "_Color";

    void setColor(std::string_view name, const Vec4& value);
    // The colour stored under `name`, or `fallback` when there is none.
    Vec4 getColor(std::string_view name, const Vec4& fallback = Vec4(1.0f)) const;
    bool hasColor(std::string_view name) const;

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    bool hasFloat(std::string_view name) const;

    void clear();
    bool isEmpty() const { return colors_.empty() && floats_.empty(); }

    bool operator==(const MaterialPropertyBlock& o) const = default;

private:
    // A handful of entries at most: a flat list beats a map.
    std::vector<std::pair<std::string, Vec4>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

}  // namespace eng
