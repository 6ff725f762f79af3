/*
 * Keeps one program-wide table of layer names and translates between names, indices and bit masks.
 * Lookups, renames and resets all go through names(), so a rename affects later lookups but not
 * masks already built.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/base/Log.h"

namespace eng {
namespace {

std::array<std::string, LayerMask::kLayerCount> standardNames() {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[LayerMask::kDefault] = "Default";
    n[1] = "TransparentFX";
    n[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
    n[4] = "Water";
    n[LayerMask::kUI] = "UI";
    n[LayerMask::kGround] = "Ground";
    return n;
}

std::array<std::string, LayerMask::kLayerCount>& names() {
    // Filled on the first use, then shared by all callers.
    static std::array<std::string, LayerMask::kLayerCount> table = standardNames();
    return table;
}

}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed slot, which is layer 3 in the
    // standard table.
    if (name.empty()) return -1;
    const auto& t = names();
    // If two layers share a name, the lower index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (t[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return names()[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::getMask(std::initializer_list<std::string_view> list) {
    std::uint32_t bits = 0;
    // "Default" and "Ground" give 1 | 256 = 257; a repeated name changes nothing.
    for (std::string_view n : list)
        if (int l = nameToLayer(n); l >= 0) bits |= 1u << l;
    return LayerMask(bits);
}

LayerMask LayerMask::getMask(const std::vector<std::string>& list) {
    std::uint32_t bits = 0;
    for (const std::string& n : list)
        if (int l = nameToLayer(n); l >= 0) bits |= 1u << l;
    return LayerMask(bits);
}

void LayerMask::setLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::error("layer {} does not exist (layers are 0..{}); name '{}' not set", layer, kLayerCount - 1,
                   name);
        return;
    }
    names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::resetLayerNames() {
    names() = standardNames();
}

}  // namespace eng
