#include "bot/NavMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bot {

void NavMap::setObstacles(std::vector<GroundBox> solids) {
    solids_ = std::move(solids);
    grown_.clear();
    grown_.reserve(solids_.size());
    reach_.clear();
    reach_.reserve(solids_.size());
    for (const GroundBox& b : solids_) {
        const GroundBox& g = grown_.emplace_back(b.grown(clearance_));
        // A hair more than the box's extent, so that rounding never leaves out a box the exact
        // test would find.
        const Vec2 extent = glm::abs(g.axisU) * g.half.x + glm::abs(g.axisV) * g.half.y;
        const float slack =
            1e-3f + 1e-5f * (std::abs(g.centre.x) + std::abs(g.centre.y) + extent.x + extent.y);
        reach_.push_back({g.centre - extent - Vec2(slack), g.centre + extent + Vec2(slack)});
    }
    setWaypoints(std::vector<Vec2>(points_));
}

void NavMap::setWaypoints(const std::vector<Vec2>& points) {
    points_.clear();
    // A waypoint inside a solid (a door shut, a station moved) is no help: it is left out.
    for (Vec2 p : points)
        if (isFree(p)) points_.push_back(p);
    const std::size_t n = points_.size();
    sight_.assign(n, std::vector<float>(n, -1.0f));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (clearBetween(points_[i], points_[j], false))
                sight_[i][j] = sight_[j][i] = glm::distance(points_[i], points_[j]);
}

bool NavMap::isFree(Vec2 p) const {
    for (const GroundBox& b : grown_)
        if (b.contains(p)) return false;
    return true;
}

bool NavMap::isClear(Vec2 a, Vec2 b) const {
    return clearBetween(a, b, true);
}

bool NavMap::clearBetween(Vec2 a, Vec2 b, bool forgiveEnds) const {
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    for (std::size_t k = 0; k < grown_.size(); ++k) {
        const Reach& r = reach_[k];
        if (hi.x < r.lo.x || lo.x > r.hi.x || hi.y < r.lo.y || lo.y > r.hi.y) continue;  // far apart
        const GroundBox& box = grown_[k];
        if (!box.hitBy(a, b)) continue;
        if (!forgiveEnds || (!box.contains(a) && !box.contains(b))) return false;
        // The room the nearer end has, a hair less, is all this box is given.
        const GroundBox& solid = solids_[k];
        const float room =
            std::min(glm::distance(a, solid.nearestPoint(a)), glm::distance(b, solid.nearestPoint(b)));
        if (solid.grown(std::max(room - 0.05f, 0.0f)).hitBy(a, b)) return false;
    }
    return true;
}

// Dijkstra over start (index n), the waypoints (0 .. n-1) and the goal (n + 1); a few dozen
// nodes, so the plain quadratic form does. Leaves the way in prev_ (from the goal back to the
// start); false when the goal cannot be reached.
bool NavMap::solve(Vec2 from, Vec2 goal) const {
    const std::size_t n = points_.size();
    const std::size_t start = n, end = n + 1;
    fromStart_.assign(n, -1.0f);
    toGoal_.assign(n, -1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        if (isClear(from, points_[i])) fromStart_[i] = glm::distance(from, points_[i]);
        // The goal may sit just inside a box's clearance (a station's trigger by its table):
        // the last leg is forgiven at the goal's end as a start would be.
        if (isClear(goal, points_[i])) toGoal_[i] = glm::distance(goal, points_[i]);
    }
    const float inf = std::numeric_limits<float>::infinity();
    dist_.assign(n + 2, inf);
    prev_.assign(n + 2, end + 1);
    done_.assign(n + 2, 0);
    dist_[start] = 0.0f;
    for (;;) {
        std::size_t u = end + 1;
        for (std::size_t k = 0; k < n + 2; ++k)
            if (!done_[k] && dist_[k] < inf && (u > end || dist_[k] < dist_[u])) u = k;
        if (u > end || u == end) break;
        done_[u] = 1;
        auto relax = [&](std::size_t v, float w) {
            if (w >= 0.0f && dist_[u] + w < dist_[v]) {
                dist_[v] = dist_[u] + w;
                prev_[v] = u;
            }
        };
        if (u == start) {
            for (std::size_t v = 0; v < n; ++v)
                relax(v, fromStart_[v]);
            continue;
        }
        for (std::size_t v = 0; v < n; ++v)
            relax(v, sight_[u][v]);
        relax(end, toGoal_[u]);
    }
    return dist_[end] != inf;
}

std::vector<Vec2> NavMap::route(Vec2 from, Vec2 goal) const {
    if (isClear(from, goal)) return {goal};
    if (!solve(from, goal)) return {};
    const std::size_t start = points_.size(), end = start + 1;
    std::vector<Vec2> way;
    for (std::size_t v = end; v != start; v = prev_[v])
        way.push_back(v == end ? goal : points_[v]);
    std::reverse(way.begin(), way.end());
    return way;
}

Vec2 NavMap::nextStep(Vec2 from, Vec2 goal) const {
    if (isClear(from, goal) || !solve(from, goal)) return goal;
    const std::size_t start = points_.size(), end = start + 1;
    std::size_t v = end;
    while (prev_[v] != start)
        v = prev_[v];
    return v == end ? goal : points_[v];
}

std::optional<Vec2> NavMap::freePointIn(const GroundBox& region, float margin, Vec2 prefer,
                                        float step) const {
    const Vec2 inner = glm::max(region.half - Vec2(margin), Vec2(0.0f));
    std::optional<Vec2> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    const int nx = static_cast<int>(std::floor(inner.x / step)),
              ny = static_cast<int>(std::floor(inner.y / step));
    for (int i = -nx; i <= nx; ++i)
        for (int j = -ny; j <= ny; ++j) {
            const Vec2 p = region.toWorld(Vec2(static_cast<float>(i) * step, static_cast<float>(j) * step));
            const float d = glm::distance(p, prefer);
            if (d < bestDistance && isFree(p)) {
                best = p;
                bestDistance = d;
            }
        }
    return best;
}

}  // namespace bot
