#pragma once
// SpriteAtlas: packs sprites into one texture page so the UI pass can draw many of them
// with one texture bound. Packing is by shelves, tallest first, with a padding of repeated
// edge pixels so bilinear filtering never bleeds a neighbour in.
#include <vector>

#include "platform/ui/Sprite.h"

namespace eng {

class SpriteAtlas {
public:
    // Copies every sprite's pixels into a new page and re-points the sprites to it. Sprites
    // that do not fit in maxSize × maxSize keep their own texture (logged). Returns the page.
    static TexturePtr pack(const std::vector<SpritePtr>& sprites, int maxSize = 2048, int padding = 2,
                           std::string name = "atlas");
};

}  // namespace eng
