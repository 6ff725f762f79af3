/*
 * Colours the renderer at once through its property block, then rewrites the linked ColorChanger's
 * gradient, which that component samples as health falls.
 */
#include "goblins/ColorController.h"

#include "core/GameFlowService.h"
#include "goblins/ColorChanger.h"
#include "goblins/ColorPalets.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void ColorController::SetColor(int lvl) {
    if (auto* flow = GameFlowService::Instance.get())
        if (auto* palette = flow->ColorPallets.get()) _color = palette->Colors();
    const Vec4 c = ColorPalets::LevelColor(lvl);
    if (auto* r = getComponent<eng::MeshRenderer>()) {
        r->getPropertyBlock(block);
        block.setColor("_Color", c);
        r->setPropertyBlock(block);
    }
    if (_colorChanger) {
        // Key positions are shares of full health: 1 gives the level colour, 0 green, with alpha 1
        // throughout.
        _colorChanger->Gradient().setKeys({{c, 1.0f}, {Vec4(0, 1, 0, 1), 0.0f}},
                                          {{1.0f, 1.0f}, {1.0f, 0.0f}});
    }
}

}  // namespace game
