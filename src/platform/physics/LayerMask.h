#pragma once
// Layers are numbered 0..31 and may carry a name; a LayerMask is a bit set of layers. The name
// table is the project's layer list: the engine's standard names plus "Ground", and whatever a
// game or a test adds or removes with setLayerName.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;
    static constexpr int kGround = 8;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value_(bits) {}  // NOLINT: a mask reads as its bits
    constexpr std::uint32_t value() const { return value_; }
    constexpr operator std::uint32_t() const { return value_; }  // NOLINT

    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value_ & (1u << layer)) != 0;
    }
    static constexpr LayerMask all() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask none() { return LayerMask(0u); }
    static constexpr LayerMask only(int layer) {
        return (layer >= 0 && layer < kLayerCount) ? LayerMask(1u << layer) : LayerMask(0u);
    }
    // What raycasts see unless told otherwise: every layer but "Ignore Raycast".
    static constexpr LayerMask defaultRaycastLayers() { return LayerMask(~(1u << kIgnoreRaycast)); }

    // Index of the layer with this name, or -1 when no layer has it.
    static int nameToLayer(std::string_view name);
    // Name of the layer, or "" for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);
    // Mask of the named layers; names that no layer has add nothing (all unknown gives 0).
    static LayerMask getMask(std::initializer_list<std::string_view> names);
    static LayerMask getMask(const std::vector<std::string>& names);

    // Project layer table. An empty name removes the layer's name.
    static void setLayerName(int layer, std::string name);
    // Back to the standard table.
    static void resetLayerNames();

private:
    std::uint32_t value_ = 0;
};

}  // namespace eng
