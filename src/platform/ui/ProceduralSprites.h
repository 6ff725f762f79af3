#pragma once
// Pictures drawn in code (the game ships no image files): simple anti-aliased shapes and a
// few icons. Each call paints a fresh sprite with its own texture; builtin() hands out one
// shared set packed into a single atlas page, which is what the UI should normally use.
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace eng {

class ProceduralSprites {
public:
    static SpritePtr white(int size = 8);
    static SpritePtr circle(int size = 64);
    static SpritePtr ring(int size = 64, float thickness = 0.18f);
    // Nine-slice ready: its border is the corner radius.
    static SpritePtr roundedRect(int width = 64, int height = 64, int radius = 16);
    // Arrow pointing along +x (angle 0).
    static SpritePtr arrow(int size = 64);
    static SpritePtr coin(int size = 64);
    static SpritePtr hammer(int size = 64);
    static SpritePtr bottle(int size = 64);

    // Shared sprites by name ("white", "circle", "ring", "roundedRect", "arrow", "coin",
    // "hammer", "bottle"), all in one atlas page; null (logged) for an unknown name.
    static SpritePtr builtin(std::string_view name);
    static const std::vector<SpritePtr>& builtins();
};

}  // namespace eng
