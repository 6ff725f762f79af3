#pragma once
// The scene's sound bindings: the game's channels joined to the sound table, so no game
// component plays a sound itself. Hammer hit "hit", body picked up "pop", bottles handed over
// at the juice maker "bottle", a bottle sold "coin", a purchase "buy", a goblin squeezed
// "squeeze", a level finished "level", and the "ambient" loop on the mixer's ambient group.
// (The door's creak comes from its "Open" animation through a SoundCue.)
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "presentation/Sounds.h"

namespace game {
class SfxManager;
}

namespace content {

class SoundBindings : public eng::Component {
public:
    eng::Ref<game::SfxManager> sfx;

    void start() override;

private:
    void play(const char* name);
    void playOneShot(const char* name);
};

// The table of the game's sounds: every clip synthesised once per run, with its volume.
std::vector<game::Sounds> gameSoundTable();
// The "Sound" object: mixer controller (on the audio engine's mixer, laid out for the game),
// sound table and bindings. Returns the table.
game::SfxManager* buildSound();

}  // namespace content
