#pragma once
// Image: a sprite (or a plain colour when it has none) stretched over its rectangle, or
// nine-sliced by the sprite's borders, optionally only partly shown by a fill (health bars,
// radial timers). The fill amount is kept within 0..1.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiDrawList.h"

namespace eng {

class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    const SpritePtr& sprite() const { return sprite_; }
    void setSprite(SpritePtr s) { sprite_ = std::move(s); }

    ImageFill fillMethod() const { return fill_; }
    void setFillMethod(ImageFill f) { fill_ = f; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = math::clamp01(v); }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool v) { fillClockwise_ = v; }

    // Nine-slice by the sprite's borders (corners keep their pixel size).
    bool sliced() const { return sliced_; }
    void setSliced(bool v) { sliced_ = v; }

    void emit(const UiEmitContext& ctx, UiDrawList& out) const override;

private:
    SpritePtr sprite_;
    ImageFill fill_ = ImageFill::None;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool sliced_ = false;
};

}  // namespace eng
