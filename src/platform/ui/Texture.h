#pragma once
// Texture: an RGBA8 image kept on the CPU. Row 0 is the bottom row (v = 0), which is the
// order glTexImage2D takes, so the GL backend uploads `pixels` as is and caches the GPU copy
// by (id, version).
//
// A texture may be given a painter instead of its pixels: it is painted the first time its
// pixels are read or written (a window uploading it, a test reading it), so pictures that only
// a window shows (procedural sprites, atlas pages) cost nothing headless. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace eng {

class Texture {
public:
    Texture(std::string name, int width, int height);
    // Transparent to begin with, then `paint` draws into it when its pixels are first needed.
    using Painter = std::function<void(Texture&)>;
    Texture(std::string name, int width, int height, Painter paint);

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t version() const { return version_; }
    // Call after editing pixels so backends re-upload.
    void markChanged() { ++version_; }

    // width × height × 4 bytes, rows bottom to top.
    std::vector<std::uint8_t>& pixels() {
        paint();
        return pixels_;
    }
    const std::vector<std::uint8_t>& pixels() const {
        paint();
        return pixels_;
    }
    // Painted already (or never had a painter).
    bool painted() const { return !painter_; }

    // Colour components 0..1; out-of-range coordinates are ignored / read as transparent.
    void setPixel(int x, int y, const Vec4& rgba);
    Vec4 pixel(int x, int y) const;

private:
    void paint() const {
        if (painter_) paintNow();
    }
    void paintNow() const;

    std::uint64_t id_;
    std::string name_;
    int width_;
    int height_;
    std::uint32_t version_ = 1;
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter painter_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
