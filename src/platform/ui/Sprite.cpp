/*
 * Ties a named pixel rectangle to a texture, either painted by a function or supplied from
 * outside. Texture coordinates are computed on demand, so relocate can move a sprite to another
 * texture without its holders noticing.
 */
#include "platform/ui/Sprite.h"

namespace eng {

Sprite::Sprite(std::string name, TexturePtr texture, Rect pixelRect)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(pixelRect) {}

std::shared_ptr<Sprite> Sprite::generate(std::string name, int width, int height,
                                         const std::function<Vec4(float, float)>& paint) {
    auto tex = std::make_shared<Texture>(name, width, height, [paint](Texture& t) {
        // Samples at pixel centres, hence the added 0.5.
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                t.setPixel(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    });
    // Must read the size before tex is moved away below.
    Rect r{0.0f, 0.0f, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    return std::make_shared<Sprite>(std::move(name), std::move(tex), r);
}

Vec4 Sprite::uvRect() const {
    if (!texture_) return Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // A rectangle at x 512, 128 wide, on a 2048-wide texture spans 0.25 to 0.3125.
    return Vec4(rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h);
}

void Sprite::relocate(TexturePtr texture, Rect pixelRect) {
    texture_ = std::move(texture);
    rect_ = pixelRect;
}

}  // namespace eng
