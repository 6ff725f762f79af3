#pragma once
// Small builders for the game's screen UI: rectangles, images and labels under a canvas.
#include <string>

#include "platform/base/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAlignment.h"

namespace eng {
class GameObject;
class Transform;
class RectTransform;
}  // namespace eng

namespace content::ui {

// A rectangle anchored at `anchor` (0..1 of the parent) with its pivot there too.
eng::GameObject* node(eng::Transform& parent, const char* name, eng::Vec2 anchor, eng::Vec2 position,
                      eng::Vec2 size);
// A node that fills its parent.
eng::GameObject* fill(eng::Transform& parent, const char* name);
eng::Image* image(eng::Transform& parent, const char* name, eng::Vec2 anchor, eng::Vec2 position,
                  eng::Vec2 size, const char* sprite, eng::Vec4 color, bool raycast = false);
eng::Text* label(eng::Transform& parent, const char* name, eng::Vec2 anchor, eng::Vec2 position,
                 eng::Vec2 size, const std::string& text, float fontSize, eng::Vec4 color,
                 eng::TextAlignment align = eng::TextAlignment::MiddleCenter, bool outline = true);

inline eng::Vec4 rgba(int r, int g, int b, float a = 1.0f) {
    return eng::Vec4(r / 255.0f, g / 255.0f, b / 255.0f, a);
}

}  // namespace content::ui
