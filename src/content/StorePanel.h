#pragma once
// The store panel: three upgrade rows side by side at the bottom of the screen, faded in while
// the player stands at the forge; and the store itself, with its upgrades from the tuning.
namespace eng {
class Canvas;
class CanvasGroup;
class GameObject;
class Prefab;
class RectTransform;
class Transform;
}  // namespace eng

namespace game {
class StoreController;
}

namespace content {

struct StorePanelParts {
    eng::GameObject* store = nullptr;    // shown from the shop area until a fade-out ends
    eng::GameObject* content = nullptr;  // carries the fading canvas group
    eng::CanvasGroup* group = nullptr;
    eng::Transform* rows = nullptr;          // the rows' parent
    eng::RectTransform* firstRow = nullptr;  // where the first row goes
    eng::Canvas* canvas = nullptr;
};

// Under the screen canvas; inactive and transparent until the player reaches the forge.
StorePanelParts buildStorePanel(eng::Transform& canvas);

// One row: title, icon, purchase flash, "Lvl N", buy button with coin and price, lock panel.
const eng::Prefab& storeRowPrefab();

// The store object, after the hammer it hands the saved upgrades to.
game::StoreController* buildStore(const StorePanelParts& panel);

}  // namespace content
