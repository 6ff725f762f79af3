/*
 * Defines a named operation in awake and looks for the table in start, so a call between the two
 * does nothing unless sfx was preset.
 */
#include "content/SoundCue.h"

#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "presentation/SfxManager.h"

namespace content {

void SoundCue::awake() {
    defineOperation(operation, [this] {
        if (game::SfxManager* table = sfx.get()) table->Play(sound);
    });
}

void SoundCue::start() {
    if (!sfx) sfx = eng::findObjectOfType<game::SfxManager>();
    if (!sfx) eng::Log::warn("SoundCue '{}' on '{}' finds no sound table; it stays quiet", sound, name());
}

}  // namespace content
