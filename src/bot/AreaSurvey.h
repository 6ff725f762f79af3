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
class BoxCollider;
class GameObject;
}  // namespace eng

namespace game {
class TriggerDoor;
}

namespace bot {

enum class Station { Sell, Juice, Exchange, Shop, Reset, Door1 };
inline constexpr int kStationCount = 6;

struct StationPlace {
    GroundBox region;  // the trigger's outline
    Vec2 goal{0.0f};   // a free point inside it, to walk to
};

// What the map of one area is drawn from: the box colliders and doors of the area's own
// template (found once per area; whatever comes into the area later, goblins, bottles,
// carriers, is an instance of another template and never part of the map). Each survey reads
// them as they stand then: gates swing, fences rise, parts switch on and off.
struct AreaParts {
    eng::Ref<eng::GameObject> area;
    std::vector<eng::Ref<eng::BoxCollider>> boxes;
    std::vector<eng::Ref<game::TriggerDoor>> doors;

    static AreaParts of(eng::GameObject& area);
};

class AreaSurvey {
public:
    // The waypoints of one area, in its own coordinates (x, z).
    static const std::vector<Vec2>& localWaypoints();
    // Where a player's middle keeps from solid things: its radius (0.4) and a margin.
    static constexpr float kClearance = 0.6f;

    // Surveys the areas (oldest first): every solid box and waypoint of all of them go into one
    // map; each area's stations are kept with it. The map and the stations' goals are worked
    // out again only when what they are made of has moved.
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
    // The stations as they stand; `before` (the same area's last places, when the map has not
    // moved since) keeps the goals of triggers that have not moved either.
    Places surveyStations(const eng::GameObject& area, const AreaParts& parts, const Places* before) const;
    const AreaParts& partsOf(eng::GameObject& area);

    NavMap map_{kClearance};
    // The map was last drawn with the same solids as the map it replaced: drawn again from the
    // same solids it would come out the same (a waypoint is checked against both).
    bool settled_ = false;
    std::vector<eng::Ref<eng::GameObject>> areas_;
    std::vector<float> areaZ_;
    std::vector<Places> stations_;
    std::vector<Places> stationsBefore_;
    std::vector<AreaParts> parts_;
    std::vector<AreaParts> partsBefore_;
    std::vector<GroundBox> solids_;
    std::vector<Vec2> points_;
    std::vector<Vec2> pointsDrawn_;  // the waypoints the map was last drawn from
};

}  // namespace bot
