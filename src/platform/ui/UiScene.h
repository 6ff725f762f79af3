#pragma once
// UiScene: the UI pass. It lays out every root canvas (parents before children), lists the
// graphics that draw in draw order, fills the UiDrawList, and answers "what is under this
// screen point" for pointer events, using that same order (the last drawn is on top).
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/Rect.h"

namespace eng {

class Canvas;
class Graphic;
struct UiDrawList;

struct UiElement {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clipRect;
};

class UiScene {
public:
    // Active root canvases in draw order (sorting order, then creation order).
    static std::vector<Canvas*> rootCanvases();
    // Lays out and lists every enabled graphic on an active object below a root canvas.
    static void collect(std::vector<UiElement>& out);
    // World labels, then the canvases.
    static void build(UiDrawList& out);

    // The topmost graphic under the point that takes pointers: raycastTarget on, no
    // CanvasGroup above with blocksRaycasts off, inside any RectMask above it.
    static Graphic* raycast(const Vec2& screen);
    // Every such graphic, topmost first.
    static void raycastAll(const Vec2& screen, std::vector<Graphic*>& out);
};

}  // namespace eng
