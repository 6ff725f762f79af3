/*
 * A collider shaped as a sphere, which hands its radius to Collider through localShape().
 */
#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    ColliderShape localShape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
