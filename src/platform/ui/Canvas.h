#pragma once
// Canvas: the root of a screen-space UI. It lays out on a 1080 × 1920 reference resolution
// and scales to the screen by the smaller of the two ratios (the whole reference area always
// fits). It drives its own Transform (centred on the screen, scaled by the factor) and its
// RectTransform (the screen in canvas units), so world positions below it are screen pixels.
// Root canvases draw in sortingOrder (higher on top; ties in creation order). A canvas nested
// under another acts as a plain element of its parent.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentList.h"

namespace eng {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    Canvas();
    ~Canvas() override;

    // Canvas units to pixels. Reading it refits the canvas when the screen size changed.
    float scaleFactor() const;
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool isRootCanvas() const;

    // Fits the Transform and RectTransform to the current screen (cheap when nothing changed).
    void refresh();
    void awake() override;

    // min(screenW / 1080, screenH / 1920).
    static float scaleFor(const Vec2& screen);

    // Every live canvas; enabledCanvases() only those active and enabled, in creation order.
    static const std::vector<Canvas*>& all();
    static ComponentList& enabledCanvases();

private:
    int sortingOrder_ = 0;
    Vec2 fittedScreen_{-1.0f};
    float scale_ = 1.0f;
};

}  // namespace eng
