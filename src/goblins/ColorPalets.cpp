/*
 * Turns a level into a colour: the static call finds the scene's registered palette and asks it,
 * and both steps fall back to the same grey.
 */
#include "goblins/ColorPalets.h"

#include <set>

#include "core/GameFlowService.h"

namespace game {

Vec4 ColorPalets::ColorOfLevel(int level) const {
    if (level >= 1 && level <= static_cast<int>(_colors.size()))
        return _colors[static_cast<std::size_t>(level - 1)];
    // Static, so palettes share it and a repeated bad level does not flood the log.
    static std::set<int> reported;
    if (reported.insert(level).second)
        eng::Log::warn("level {} is outside the palette (1..{}); shown in grey", level, _colors.size());
    return kOutOfRangeColor;
}

Vec4 ColorPalets::LevelColor(int level) {
    if (auto* flow = GameFlowService::Instance.get())
        if (auto* palette = flow->ColorPallets.get()) return palette->ColorOfLevel(level);
    return kOutOfRangeColor;
}

}  // namespace game
