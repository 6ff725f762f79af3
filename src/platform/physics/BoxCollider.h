#pragma once
#include "platform/physics/Collider.h"

namespace eng {

// A box, `size` being its full edge lengths in local units.
class BoxCollider : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);
    ColliderShape localShape() const override;

private:
    Vec3 size_{1.0f};
};

}  // namespace eng
