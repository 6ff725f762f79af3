#pragma once
// A frame-by-frame picture animation: each time its object is enabled it plays the frames at 20
// per second, plays them again from the first for a second, and hides its object.
#include <vector>

#include "core/GameObjects.h"
#include "platform/ui/Sprite.h"

namespace eng {
class Image;
}

namespace game {

class ImageAnimator : public Component {
public:
    static constexpr float kFrameTime = 0.05f;

    Ref<eng::Image> _image;
    std::vector<eng::SpritePtr> _sprites;

    void onEnable() override;

private:
    Routine animate();
};

}  // namespace game
