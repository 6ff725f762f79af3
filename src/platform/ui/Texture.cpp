/*
 * Stores the pixels and runs the painter on demand. Reads and writes go through paint() first, so
 * callers never see a texture whose painter is still pending.
 */
#include "platform/ui/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {
namespace {
// Ids start at 1 and are not handed out twice, so a cache keyed by id cannot mistake a new texture
// for a destroyed one.
std::atomic<std::uint64_t> g_nextTextureId{1};

// Rounds instead of truncating, so a colour read with pixel() and written back keeps its bytes.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(math::clamp01(v) * 255.0f));
}
}  // namespace

Texture::Texture(std::string name, int width, int height)
    : id_(g_nextTextureId.fetch_add(1)),
      name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0) {}

Texture::Texture(std::string name, int width, int height, Painter paint)
    : id_(g_nextTextureId.fetch_add(1)),
      name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      painter_(std::move(paint)) {
    // An empty painter gives a plain transparent texture, as the other constructor does.
    if (!painter_)
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
}

void Texture::paintNow() const {
    // The painter is taken out before it is called; were it still set, the first setPixel inside
    // it would start painting again without end. Its captures are released when this returns.
    Painter paint = std::move(painter_);
    painter_ = nullptr;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0);
    // Painting writes through setPixel, which finds the texture painted by now.
    paint(const_cast<Texture&>(*this));
}

void Texture::setPixel(int x, int y, const Vec4& c) {
    paint();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four bytes per pixel, row by row: in a 4-wide texture, (1, 2) starts at byte (2 * 4 + 1) * 4
    // = 36.
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    pixels_[i] = toByte(c.x);
    pixels_[i + 1] = toByte(c.y);
    pixels_[i + 2] = toByte(c.z);
    pixels_[i + 3] = toByte(c.w);
}

Vec4 Texture::pixel(int x, int y) const {
    paint();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0.0f);
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    return Vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

}  // namespace eng
