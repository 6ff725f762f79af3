#pragma once
// The autopilot's eyes: reads the game through the services the game itself uses (the
// registry's stack, juice maker, store, level progress, army loader and player; the UI
// manager's panels) into a Snapshot, and finds where on the screen the buttons are and which
// areas stand in the world. It only reads; nothing here changes the game.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bot/Snapshot.h"
#include "platform/scene/Ref.h"

namespace eng {
class GameObject;
}

namespace game {
class ArmyLoader;
class NewAreaChanger;
class StackController;
}  // namespace game

namespace bot {

class GameView {
public:
    // Fills s (its lists keep their memory from one frame to the next).
    void read(Snapshot& s);

    // Screen points (pixels, bottom-left origin) a person would tap, when the thing is there to
    // be tapped: the start panel's tap area, the win panel's "Play again", store row `slot`'s
    // buy button (only once the store panel has faded in and the row takes a tap), and the
    // level selector's button for `level`.
    std::optional<Vec2> startTapPoint() const;
    std::optional<Vec2> playAgainPoint() const;
    std::optional<Vec2> buyPoint(int slot) const;
    std::optional<Vec2> levelButtonPoint(int level) const;
    // The store panel's tabs, and skin `skin`'s card button (buy, or equip once owned), with
    // the same conditions as a row's buy button.
    std::optional<Vec2> tabPoint(bool skins) const;
    std::optional<Vec2> skinButtonPoint(int skin) const;
    // The skins page is the page showing.
    bool skinsShown() const;
    std::string skinName(int skin) const;
    // Store row `slot`'s title ("Capacity", ...), for the log.
    std::string rowTitle(int slot) const;
    // The store panel is up and faded in.
    bool storeShown() const;
    // The level a run on the saved data starts at.
    static int savedLevel();

    // The areas standing now, oldest first (the list is the view's own, valid until the next
    // call).
    const std::vector<eng::GameObject*>& activeAreas();
    // The camera's right and forward flattened onto the ground (x, z).
    static std::pair<Vec2, Vec2> cameraGroundAxes();

    // A new scene: the cached links are looked up again.
    void forget();

private:
    game::NewAreaChanger* areaChanger();
    void readField(const game::ArmyLoader& loader, const game::StackController& stack, Snapshot& s);

    struct FieldUnit {
        eng::Ref<eng::GameObject> unit;
        eng::Ref<eng::GameObject> body;
    };
    std::vector<FieldUnit> field_;  // the armies' goblins in order, each with its body

    eng::Ref<game::NewAreaChanger> areas_;
    std::int64_t nextAreaSearch_ = 0;
    std::vector<eng::GameObject*> activeAreas_;
};

}  // namespace bot
