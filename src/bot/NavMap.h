#pragma once
// Where the autopilot can walk: the solid boxes on the ground and a set of waypoints around
// them. A way is a straight line that keeps the player's clearance from every solid box; when
// the goal is not in sight, the shortest way over waypoints is taken (Dijkstra over the
// waypoints that see each other, the start and the goal).
//
// The waypoints' mutual sight lines are worked out once per set of obstacles (setObstacles),
// so a query costs the start's and the goal's sight lines only.
#include <optional>
#include <vector>

#include "bot/GroundBox.h"

namespace bot {

class NavMap {
public:
    // clearance: how far the player's middle keeps from a solid box (its radius and a margin).
    explicit NavMap(float clearance = 0.6f) : clearance_(clearance) {}

    void setObstacles(std::vector<GroundBox> solids);
    void setWaypoints(const std::vector<Vec2>& points);
    const std::vector<GroundBox>& obstacles() const { return grown_; }
    const std::vector<GroundBox>& solids() const { return solids_; }
    const std::vector<Vec2>& waypoints() const { return points_; }
    float clearance() const { return clearance_; }

    // Nothing solid within the clearance of p.
    bool isFree(Vec2 p) const;
    // The straight line from a to b keeps the clearance. An end already within a box's
    // clearance (a player pressed against a fence, a body lying by one) only keeps the room it
    // has, so the line may leave along or away from the box but never run into it.
    bool isClear(Vec2 a, Vec2 b) const;

    // The way from `from` to `goal`: the points to walk through, the goal last; empty when
    // there is no way at all.
    std::vector<Vec2> route(Vec2 from, Vec2 goal) const;
    // The point to head for now: the first point of the route, or the goal itself when there is
    // no way (walking at it is the best guess left).
    Vec2 nextStep(Vec2 from, Vec2 goal) const;

    // The free point of `region` (kept `margin` inside its edges) nearest to `prefer`, on a grid
    // of `step`; nothing when the region has no free point.
    std::optional<Vec2> freePointIn(const GroundBox& region, float margin, Vec2 prefer,
                                    float step = 0.25f) const;

private:
    bool clearBetween(Vec2 a, Vec2 b, bool forgiveEnds) const;
    bool solve(Vec2 from, Vec2 goal) const;

    float clearance_;
    std::vector<GroundBox> solids_;
    std::vector<GroundBox> grown_;  // the solids grown by the clearance
    struct Reach {
        Vec2 lo, hi;  // the grown box's axis-aligned bounds
    };
    std::vector<Reach> reach_;
    std::vector<Vec2> points_;
    std::vector<std::vector<float>> sight_;  // waypoint to waypoint: the distance, or < 0 unseen
    // The search's lists, kept from one query to the next.
    mutable std::vector<float> fromStart_, toGoal_, dist_;
    mutable std::vector<std::size_t> prev_;
    mutable std::vector<unsigned char> done_;
};

}  // namespace bot
