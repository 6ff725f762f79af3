#pragma once
// The lay of the land in the areas standing now: their stations, found by their tags ("SellArea",
// "Juice", "ExchangeArea", "ShopArea", "ResetArea") and door 1 (its TriggerDoor), the solid
// boxes a player walks round (fences, gates, the machines, the counter, the anvil), and the
// waypoints between them, kept per area in the area's own coordinates (an area is only ever
// moved along z, never turned).
#include <array>
#include <optional>
#include <vector>

#include "bot/GroundBox.h"
#include "bot/NavMap.h"
#include "platform/scene/Ref.h"

namespace eng {
class GameObject;
}

namespace bot {

enum class Station { Sell, Juice, Exchange, Shop, Reset, Door1 };
inline constexpr int kStationCount = 6;

struct StationPlace {
    GroundBox region;  // the trigger's outline
    Vec2 goal{0.0f};   // a free point inside it, to walk to
};

class AreaSurvey {
public:
    // The waypoints of one area, in its own coordinates (x, z).
    static const std::vector<Vec2>& localWaypoints();
    // Where a player's middle keeps from solid things: its radius (0.4) and a margin.
    static constexpr float kClearance = 0.6f;

    // Surveys the areas (oldest first): every solid box and waypoint of all of them go into one
    // map; each area's stations are kept with it.
    void survey(const std::vector<eng::GameObject*>& areas);
    // The same areas as the last survey (none gone, none new).
    bool sameAreas(const std::vector<eng::GameObject*>& areas) const;

    const NavMap& map() const { return map_; }
    int areaCount() const { return static_cast<int>(stations_.size()); }
    // The area whose stretch of z (from its back fence to the next area's) holds p, else the
    // newest; -1 when there is none.
    int areaAt(Vec2 p) const;
    const StationPlace* station(int area, Station which) const;

private:
    using Places = std::array<std::optional<StationPlace>, kStationCount>;
    Places surveyStations(const eng::GameObject& area) const;

    NavMap map_{kClearance};
    std::vector<eng::Ref<eng::GameObject>> areas_;
    std::vector<float> areaZ_;
    std::vector<Places> stations_;
};

}  // namespace bot
