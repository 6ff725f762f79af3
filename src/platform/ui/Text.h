#pragma once
// Text: a label laid out inside its rectangle. Font size is in canvas units (the UI pass
// scales it to pixels). Labels do not catch pointers unless asked to, so a caption never
// blocks the button or the on-screen stick under it.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

namespace eng {

class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void setText(std::string s) { text_ = std::move(s); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s > 1.0f ? s : 1.0f; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }

    bool outline() const { return outline_; }
    void setOutline(bool on, const Vec4& color = Vec4(0, 0, 0, 1), float width = 2.0f) {
        outline_ = on;
        outlineColor_ = color;
        outlineWidth_ = width;
    }
    const Vec4& outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }

    // Size the text needs, in canvas units.
    Vec2 preferredSize() const;

    void emit(const UiEmitContext& ctx, UiDrawList& out) const override;

private:
    std::string text_;
    float fontSize_ = 40.0f;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool outline_ = false;
    Vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth_ = 2.0f;
};

}  // namespace eng
