/*
 * Turns the image's settings and the placement in the context into a single quad appended to the
 * draw list.
 */
#include "platform/ui/Image.h"

namespace eng {

void Image::emit(const UiEmitContext& ctx, UiDrawList& out) const {
    UiQuad q;
    for (int i = 0; i < 4; ++i)
        q.corners[i] = ctx.corners[i];
    q.color = drawColor(ctx);
    if (sprite_) {
        q.texture = sprite_->texture();
        q.uvRect = sprite_->uvRect();
        if (sliced_ && sprite_->texture()) {
            Vec4 b = sprite_->border();
            float tw = static_cast<float>(sprite_->texture()->width());
            float th = static_cast<float>(sprite_->texture()->height());
            // The border is kept in two units: a 16-pixel border on a 64-pixel texture at scale 2
            // gives 32 screen pixels and 0.25 in texture coordinates. Dividing by the whole
            // texture's size matches uvRect.
            q.border = b * ctx.pixelsPerUnit;
            q.borderUv = Vec4(b.x / tw, b.y / th, b.z / tw, b.w / th);
        }
    }
    q.fill = fill_;
    // Without a fill method the stored amount is ignored.
    q.fillAmount = fill_ == ImageFill::None ? 1.0f : fillAmount_;
    q.fillOrigin = fillOrigin_;
    q.fillClockwise = fillClockwise_;
    q.clipped = ctx.clipped;
    q.clipRect = ctx.clipRect;
    q.sourceId = ctx.sourceId;
    out.addQuad(std::move(q));
}

}  // namespace eng
