#include "presentation/ImageAnimator.h"

#include "platform/ui/Image.h"

namespace game {

void ImageAnimator::onEnable() {
    if (!_image) {
        eng::Log::warn("ImageAnimator on '{}' has no image to animate", gameObject().name());
        return;
    }
    startRoutine(animate());
}

Routine ImageAnimator::animate() {
    for (const auto& sprite : _sprites) {
        if (eng::Image* image = _image.get()) image->setSprite(sprite);
        co_await eng::WaitForSeconds{kFrameTime};
    }
    // The second run is cut short when the object hides (its routines end with it). With no
    // frames there is nothing to run again (and a run that never waits would start itself
    // for ever).
    if (!_sprites.empty()) startRoutine(animate());
    co_await eng::WaitForSeconds{1.0f};
    gameObject().setActive(false);
}

}  // namespace game
