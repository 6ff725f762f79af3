#pragma once
// A 2D collider. The engine simulates no 2D physics; the type exists so components can take
// part in (and filter) 2D contact notifications, which Physics2D can deliver by hand.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool v) { isTrigger_ = v; }
    const Vec2& offset() const { return offset_; }
    void setOffset(const Vec2& o) { offset_ = o; }

private:
    bool isTrigger_ = false;
    Vec2 offset_{0.0f};
};

}  // namespace eng
