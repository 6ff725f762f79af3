#pragma once
// Sprite: a named picture: a rectangle of a texture (its own, or an atlas page it was packed
// into), with optional borders for nine-slice stretching.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Texture.h"

namespace eng {

class Sprite {
public:
    Sprite(std::string name, TexturePtr texture, Rect pixelRect);

    // A sprite with a texture of its own, painted by `paint(x, y)` for every pixel (x, y from
    // the bottom-left, pixel centres at +0.5) when its pixels are first needed (see Texture):
    // `paint` is kept until then, so it must hold what it reads by value.
    static std::shared_ptr<Sprite> generate(std::string name, int width, int height,
                                            const std::function<Vec4(float x, float y)>& paint);

    const std::string& name() const { return name_; }
    const TexturePtr& texture() const { return texture_; }
    const Rect& pixelRect() const { return rect_; }
    Vec2 size() const { return rect_.size(); }
    // (u0, v0, u1, v1) of the sprite inside its texture.
    Vec4 uvRect() const;

    // Nine-slice borders in pixels: left, bottom, right, top (0 = none).
    const Vec4& border() const { return border_; }
    void setBorder(const Vec4& b) { border_ = b; }

    // Re-points the sprite into an atlas page (SpriteAtlas does this).
    void relocate(TexturePtr texture, Rect pixelRect);

private:
    std::string name_;
    TexturePtr texture_;
    Rect rect_;
    Vec4 border_{0.0f};
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace eng
