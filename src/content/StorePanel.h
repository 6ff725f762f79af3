#pragma once
// The store panel: three upgrade rows side by side at the bottom of the screen, faded in while
// the player stands at the forge; and the store itself, with its upgrades from the tuning.
#include "platform/base/Math.h"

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
    eng::Transform* backdrop = nullptr;  // the panel's back, under the heading and the rows
    eng::GameObject* heading = nullptr;
};

// Under the screen canvas; inactive and transparent until the player reaches the forge.
StorePanelParts buildStorePanel(eng::Transform& canvas);

// One row: title, icon, purchase flash, "Lvl N", buy button with coin and price, lock panel.
const eng::Prefab& storeRowPrefab();

// Pieces the rows are made of, for the skins page's cards: the shade with a padlock that lies
// on a locked buy button (inactive), and the purchase flash (inactive until a purchase).
eng::GameObject* lockPanel(eng::Transform& button);
eng::GameObject* purchaseFlash(eng::Transform& parent, eng::Vec2 at, eng::Vec2 size);

// The store object, after the hammer it hands the saved upgrades to.
game::StoreController* buildStore(const StorePanelParts& panel);

}  // namespace content
