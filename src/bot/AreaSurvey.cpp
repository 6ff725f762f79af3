#include "bot/AreaSurvey.h"

#include <cmath>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/TriggerDoor.h"

namespace bot {
namespace {

// What a player's body spans in height: a box wholly below or above it is walked over or under.
constexpr float kBodyLow = 0.15f, kBodyHigh = 1.7f;
// How far inside a trigger its goal point keeps from the trigger's edges.
constexpr float kGoalMargin = 0.55f;

Vec2 ground(const eng::Vec3& p) {
    return Vec2(p.x, p.z);
}

Vec2 unitOr(Vec2 v, Vec2 fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

// The outline from above of a box collider as it stands in the world.
GroundBox outline(const eng::BoxCollider& box) {
    const eng::ColliderShape shape = box.worldShape();
    const eng::Quat r = box.worldRotation();
    GroundBox g;
    g.centre = ground(box.worldCenter());
    g.axisU = unitOr(ground(r * eng::Vec3(1, 0, 0)), Vec2(1, 0));
    g.axisV = unitOr(ground(r * eng::Vec3(0, 0, 1)), Vec2(0, 1));
    g.half = Vec2(shape.size.x, shape.size.z) * 0.5f;
    return g;
}

// Solid, switched on, and standing in the player's way (not the ground under it).
bool inTheWay(const eng::BoxCollider& box) {
    if (box.isTrigger() || !box.isActiveAndEnabled() || box.attachedRigidbody()) return false;
    const eng::ColliderShape shape = box.worldShape();
    const eng::Quat r = box.worldRotation();
    const eng::Vec3 h = shape.size * 0.5f;
    // The box's half height in the world, whichever way it is turned.
    const float up = std::abs((r * eng::Vec3(h.x, 0, 0)).y) + std::abs((r * eng::Vec3(0, h.y, 0)).y) +
                     std::abs((r * eng::Vec3(0, 0, h.z)).y);
    const float y = box.worldCenter().y;
    return y + up > kBodyLow && y - up < kBodyHigh;
}

const char* stationTag(Station s) {
    switch (s) {
        case Station::Sell:
            return "SellArea";
        case Station::Juice:
            return "Juice";
        case Station::Exchange:
            return "ExchangeArea";
        case Station::Shop:
            return "ShopArea";
        case Station::Reset:
            return "ResetArea";
        case Station::Door1:
            return nullptr;  // found by its door number
    }
    return nullptr;
}

const eng::BoxCollider* triggerOf(const eng::GameObject& go) {
    auto* box = go.getComponent<eng::BoxCollider>();
    return box && box->isTrigger() ? box : nullptr;
}

}  // namespace

// Corners round the stations with room to pass, the forge yard's gate, the way up the middle
// and door 1's corridor. Stations and fences stand where the area template puts them:
// the juice maker and its shelf at x 6.35..8.65, z -15.9..-12.65; the sell counter at
// x 1.4..2.8, z -27.1..-24.9; the forge at (-7, -12) with its yard's fence on x -3.6..-4.2
// (the side gate at z -12); door 1 at z 35 and the corridor between x = -2.2 and 2.2.
const std::vector<Vec2>& AreaSurvey::localWaypoints() {
    static const std::vector<Vec2> points = {
        {0.0f, -38.0f},  {0.0f, -31.0f},                                     // start, path
        {5.4f, -11.6f},  {9.6f, -11.6f},  {9.6f, -17.0f},  {5.4f, -17.0f},   // juice maker
        {0.6f, -23.9f},  {3.6f, -23.9f},  {3.6f, -28.1f},  {0.6f, -28.1f},   // counter
        {-2.6f, -12.0f}, {-5.2f, -12.0f},                                    // side gate
        {-3.0f, -7.6f},  {-5.0f, -7.8f},  {-3.0f, -16.4f}, {-5.0f, -16.2f},  // yard fence
        {-6.0f, -2.0f},  {6.0f, -2.0f},   {0.0f, -4.0f},                     // field edge
        {0.0f, 31.0f},   {0.0f, 39.0f},   {0.0f, 47.0f},   {0.0f, 54.0f},    // door 1, corridor
    };
    return points;
}

bool AreaSurvey::sameAreas(const std::vector<eng::GameObject*>& areas) const {
    if (areas.size() != areas_.size()) return false;
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (areas_[i].get() != areas[i]) return false;
    return true;
}

namespace {
void collectParts(const eng::GameObject& go, AreaParts& parts) {
    for (auto& c : go.components()) {
        if (auto* box = c->as<eng::BoxCollider>()) parts.boxes.emplace_back(box);
        if (auto* door = c->as<game::TriggerDoor>()) parts.doors.emplace_back(door);
    }
    for (eng::Transform* child : go.transform().children())
        if (!child->gameObject().prefab()) collectParts(child->gameObject(), parts);
}
}  // namespace

AreaParts AreaParts::of(eng::GameObject& area) {
    AreaParts parts;
    parts.area = &area;
    collectParts(area, parts);
    return parts;
}

const AreaParts& AreaSurvey::partsOf(eng::GameObject& area) {
    for (AreaParts& p : partsBefore_)
        if (p.area.get() == &area) return parts_.emplace_back(std::move(p));
    return parts_.emplace_back(AreaParts::of(area));
}

void AreaSurvey::survey(const std::vector<eng::GameObject*>& areas) {
    const bool sameAreasAsBefore = sameAreas(areas);
    std::swap(parts_, partsBefore_);
    parts_.clear();
    solids_.clear();
    points_.clear();
    areas_.clear();
    areaZ_.clear();
    for (eng::GameObject* area : areas) {
        areas_.emplace_back(area);
        const Vec2 origin = ground(area->transform().position());
        areaZ_.push_back(origin.y);
        for (const auto& box : partsOf(*area).boxes)
            if (const eng::BoxCollider* b = box.get(); b && inTheWay(*b)) solids_.push_back(outline(*b));
        for (Vec2 p : localWaypoints())
            points_.push_back(origin + p);
    }
    partsBefore_.clear();
    const bool sameSolids = solids_ == map_.solids();
    if (!sameSolids || !settled_ || points_ != pointsDrawn_) {
        // Drawn as it always was: the waypoints are checked against the solids the map had and
        // then against the new ones.
        pointsDrawn_ = points_;
        map_.setWaypoints(points_);
        map_.setObstacles(solids_);
        settled_ = sameSolids;
    }
    std::swap(stations_, stationsBefore_);
    stations_.clear();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const bool keep = sameAreasAsBefore && sameSolids && i < stationsBefore_.size();
        stations_.push_back(surveyStations(*areas[i], parts_[i], keep ? &stationsBefore_[i] : nullptr));
    }
}

AreaSurvey::Places AreaSurvey::surveyStations(const eng::GameObject& area, const AreaParts& parts,
                                              const Places* before) const {
    Places places;
    auto place = [&](Station s, const eng::BoxCollider& trigger) {
        StationPlace p;
        p.region = outline(trigger);
        const std::optional<StationPlace>* was = before ? &(*before)[static_cast<std::size_t>(s)] : nullptr;
        if (was && *was && (*was)->region == p.region)
            p.goal = (*was)->goal;
        else
            p.goal = map_.freePointIn(p.region, kGoalMargin, p.region.centre).value_or(p.region.centre);
        places[static_cast<std::size_t>(s)] = p;
    };
    for (int k = 0; k < kStationCount; ++k) {
        const Station s = static_cast<Station>(k);
        const char* tag = stationTag(s);
        if (!tag) continue;
        for (eng::Transform* child : area.transform().children()) {
            const eng::GameObject& go = child->gameObject();
            if (!go.compareTag(tag) || !go.activeInHierarchy()) continue;
            if (const eng::BoxCollider* trigger = triggerOf(go)) {
                place(s, *trigger);
                break;
            }
        }
    }
    for (const auto& ref : parts.doors)
        if (const game::TriggerDoor* door = ref.get(); door && door->_id == 1)
            if (const eng::BoxCollider* trigger = triggerOf(door->gameObject()))
                place(Station::Door1, *trigger);
    return places;
}

int AreaSurvey::areaAt(Vec2 p) const {
    int newest = -1;
    for (int i = 0; i < static_cast<int>(areaZ_.size()); ++i) {
        if (!areas_[static_cast<std::size_t>(i)]) continue;
        newest = i;
        const float z = areaZ_[static_cast<std::size_t>(i)];
        if (p.y >= z - 45.0f && p.y < z + 55.0f) return i;
    }
    return newest;
}

const StationPlace* AreaSurvey::station(int area, Station which) const {
    if (area < 0 || area >= areaCount()) return nullptr;
    const auto& p = stations_[static_cast<std::size_t>(area)][static_cast<std::size_t>(which)];
    return p ? &*p : nullptr;
}

}  // namespace bot
