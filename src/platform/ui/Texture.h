#pragma once
// Texture: an RGBA8 image kept on the CPU. Row 0 is the bottom row (v = 0), which is the
// order glTexImage2D takes, so the GL backend uploads `pixels` as is and caches the GPU copy
// by (id, version).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace eng {

class Texture {
public:
    Texture(std::string name, int width, int height);

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t version() const { return version_; }
    // Call after editing pixels so backends re-upload.
    void markChanged() { ++version_; }

    // width × height × 4 bytes, rows bottom to top.
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Colour components 0..1; out-of-range coordinates are ignored / read as transparent.
    void setPixel(int x, int y, const Vec4& rgba);
    Vec4 pixel(int x, int y) const;

private:
    std::uint64_t id_;
    std::string name_;
    int width_;
    int height_;
    std::uint32_t version_ = 1;
    std::vector<std::uint8_t> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
