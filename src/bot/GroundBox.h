#pragma once
// A box seen from above: a rectangle on the ground plane (x, z), turned by any angle. The
// autopilot keeps solid things (fences, stations) and trigger areas as such boxes; all of them
// stand upright, so their outline from above is exact.
#include "platform/base/Math.h"

namespace bot {

using eng::Vec2;

struct GroundBox {
    Vec2 centre{0.0f};
    Vec2 axisU{1.0f, 0.0f};  // unit; the box's own x on the ground
    Vec2 axisV{0.0f, 1.0f};  // unit; the box's own z on the ground
    Vec2 half{0.5f};         // half the side along axisU and axisV

    bool operator==(const GroundBox&) const = default;

    // An axis-aligned box from its corners' extremes.
    static GroundBox aligned(Vec2 min, Vec2 max);
    // A box turned by `yawDegrees` (a positive yaw turns +z toward +x, as the engine's).
    static GroundBox turned(Vec2 centre, Vec2 size, float yawDegrees);

    // The same box, `by` larger on every side.
    GroundBox grown(float by) const;
    // In the box's own axes, relative to its centre.
    Vec2 toLocal(Vec2 p) const;
    Vec2 toWorld(Vec2 local) const;
    bool contains(Vec2 p) const;
    // True when the segment from a to b crosses (or touches the inside of) the box.
    bool hitBy(Vec2 a, Vec2 b) const;
    // The point of the box nearest to p (p itself when inside).
    Vec2 nearestPoint(Vec2 p) const;
};

}  // namespace bot
