#pragma once
// WorldText: a label pinned to a point in the 3D world (signs, counters floating over things).
// Each frame the UI pass projects it through the main camera and draws it under the screen
// canvases; behind the camera (or closer than its near plane) it is not drawn. Its size is
// either fixed on screen (fontSize in reference-canvas units, scaled like a canvas) or fixed
// in the world (worldHeight metres, shrinking with distance).
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentList.h"
#include "platform/ui/TextAlignment.h"

namespace eng {

class Camera;
struct UiTextRun;

class WorldText : public Component {
public:
    WorldText();
    ~WorldText() override;

    const std::string& text() const { return text_; }
    void setText(std::string s) { text_ = std::move(s); }
    const Vec4& color() const { return color_; }
    void setColor(const Vec4& c) { color_ = c; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s > 1.0f ? s : 1.0f; }
    // > 0: the text is this many metres tall in the world; 0: fontSize on screen.
    float worldHeight() const { return worldHeight_; }
    void setWorldHeight(float m) { worldHeight_ = m < 0.0f ? 0.0f : m; }
    // World-space offset from the object's position.
    const Vec3& offset() const { return offset_; }
    void setOffset(const Vec3& o) { offset_ = o; }
    bool outline() const { return outline_; }
    void setOutline(bool on, const Vec4& color = Vec4(0, 0, 0, 1)) {
        outline_ = on;
        outlineColor_ = color;
    }

    // Projects through `camera`; false (and `out` untouched) when it is not in front of it.
    bool project(const Camera& camera, UiTextRun& out, float& depth) const;
    // Screen point (x, y, depth) of the label's anchor, from the last UI pass.
    const Vec3& lastScreenPosition() const { return lastScreen_; }
    bool lastVisible() const { return lastVisible_; }

    // Every live label; enabledLabels() only those active and enabled, in creation order.
    static const std::vector<WorldText*>& all();
    static ComponentList& enabledLabels();

private:
    friend class UiScene;
    std::string text_;
    Vec4 color_{1.0f};
    float fontSize_ = 48.0f;
    float worldHeight_ = 0.0f;
    Vec3 offset_{0.0f};
    bool outline_ = true;
    Vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
    mutable Vec3 lastScreen_{0.0f};
    mutable bool lastVisible_ = false;
};

}  // namespace eng
