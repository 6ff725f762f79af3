/*
 * Lays sprites out on shelves in one page texture and points them at their new places. Positions
 * are worked out at once from the sprite sizes alone, while the pixels are copied later by the
 * painter handed to the page. The copy list must therefore be built before the sprites are
 * relocated, since relocating replaces the texture and rectangle it reads.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <numeric>

#include "platform/base/Log.h"

namespace eng {

TexturePtr SpriteAtlas::pack(const std::vector<SpritePtr>& sprites, int maxSize, int padding,
                             std::string name) {
    struct Place {
        SpritePtr sprite;
        int x = 0, y = 0, w = 0, h = 0;
        bool placed = false;
    };
    std::vector<Place> places;
    for (const auto& s : sprites)
        if (s && s->texture())
            places.push_back(Place{s, 0, 0, static_cast<int>(s->size().x), static_cast<int>(s->size().y)});
    std::vector<std::size_t> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    // Only the indices are sorted, so `places` keeps the input order. The stable sort leaves equal
    // heights in that order too, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return places[a].h > places[b].h; });

    // Shelf packing in a page as wide as needed (power of two), grown upward.
    int width = 64;
    for (auto& p : places)
        width = std::max(width, p.w + 2 * padding);
    int pageW = 64;
    while (pageW < std::min(maxSize, std::max(width, 256)))
        pageW *= 2;
    int x = 0, y = 0, shelf = 0, usedH = 0;
    for (std::size_t i : order) {
        Place& p = places[i];
        int w = p.w + 2 * padding, h = p.h + 2 * padding;
        if (w > pageW) {
            Log::warn("sprite '{}' ({}×{}) is too big for the atlas; it keeps its own texture",
                      p.sprite->name(), p.w, p.h);
            continue;
        }
        // With padding 2 and a 256-wide page, three 100×50 sprites take 104×54 cells at x = 0 and
        // 104; the third would end at 312, so it opens a shelf at y = 54 and its picture starts at
        // (2, 56).
        if (x + w > pageW) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Skips rather than stops, because a shorter sprite later in the order may still fit.
        if (y + h > maxSize) {
            Log::warn("atlas '{}' is full; sprite '{}' keeps its own texture", name, p.sprite->name());
            continue;
        }
        p.x = x + padding;
        p.y = y + padding;
        p.placed = true;
        x += w;
        shelf = std::max(shelf, h);
        usedH = std::max(usedH, y + h);
    }
    int pageH = 64;
    while (pageH < usedH)
        pageH *= 2;
    // The page is painted when first needed, from the sprites' own textures as they are now.
    struct Copy {
        TexturePtr source;
        int sx = 0, sy = 0, x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<Copy> copies;
    for (Place& p : places) {
        if (!p.placed) continue;
        const Rect r = p.sprite->pixelRect();
        copies.push_back(
            Copy{p.sprite->texture(), static_cast<int>(r.x), static_cast<int>(r.y), p.x, p.y, p.w, p.h});
    }
    // The painter can run long after this call returns, so it captures by value; the copies also
    // keep the source textures alive until then.
    auto page = std::make_shared<Texture>(std::move(name), pageW, pageH, [copies, padding](Texture& page) {
        for (const Copy& c : copies) {
            const Texture& src = *c.source;
            for (int dy = -padding; dy < c.h + padding; ++dy)
                for (int dx = -padding; dx < c.w + padding; ++dx) {
                    // For a 10-wide sprite and padding 2, dx runs from -2 to 11 while cx stays
                    // within 0 to 9, which repeats the edge columns.
                    const int cx = std::clamp(dx, 0, c.w - 1), cy = std::clamp(dy, 0, c.h - 1);
                    page.setPixel(c.x + dx, c.y + dy, src.pixel(c.sx + cx, c.sy + cy));
                }
        }
    });
    for (Place& p : places)
        if (p.placed)
            p.sprite->relocate(page, Rect{static_cast<float>(p.x), static_cast<float>(p.y),
                                          static_cast<float>(p.w), static_cast<float>(p.h)});
    return page;
}

}  // namespace eng
