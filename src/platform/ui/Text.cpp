/*
 * Measures a label in canvas units and emits it as a text run in pixels.
 */
#include "platform/ui/Text.h"

#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiDrawList.h"

namespace eng {

Vec2 Text::preferredSize() const {
    return TextMetrics::measure(text_, fontSize_);
}

void Text::emit(const UiEmitContext& ctx, UiDrawList& out) const {
    if (text_.empty()) return;
    // Filled in place, and by assign, so the recycled string's memory is used again.
    UiTextRun& t = out.newText();
    t.text.assign(text_);
    for (int i = 0; i < 4; ++i)
        t.corners[i] = ctx.corners[i];
    t.fontSize = fontSize_ * ctx.pixelsPerUnit;
    t.color = drawColor(ctx);
    t.alignment = alignment_;
    t.outline = outline_;
    t.outlineColor = outlineColor_;
    // The outline colour does not pass through drawColor, so the context's alpha is applied here.
    t.outlineColor.w *= ctx.alpha;
    t.outlineWidth = outlineWidth_ * ctx.pixelsPerUnit;
    t.clipped = ctx.clipped;
    t.clipRect = ctx.clipRect;
    t.sourceId = ctx.sourceId;
}

}  // namespace eng
