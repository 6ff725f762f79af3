/*
 * Turns game events into sounds. buildSound puts the mixer controller, the sound table and the
 * bindings on one object. When the bindings start, they join a callback to each event channel, and
 * every callback goes through play or playOneShot, which fetch the table again and do nothing if
 * it is null. The clips sit in a static cache, so building the table again shares them.
 */
#include "content/SoundBindings.h"

#include <map>

#include "carry/StackController.h"
#include "content/sounds/GameSounds.h"
#include "core/PrefKeys.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Prefs.h"
#include "player/TriggerHammer.h"
#include "player/TriggerPlayer.h"
#include "presentation/MixerController.h"
#include "presentation/SfxManager.h"
#include "store/StoreController.h"
#include "world/LevelProgress.h"

namespace content {
using game::SfxManager;

void SoundBindings::start() {
    // Leaving before the joins means that no channel ever calls a component that has no table.
    if (!sfx) {
        eng::Log::error("SoundBindings on '{}' has no sfx; the game stays silent", name());
        setEnabled(false);
        return;
    }
    game::TriggerHammer::OnEnemytriggered.join(this, "hit", [this] { play("hit"); });
    game::TriggerPlayer::OnCollected.join(this, "pop", [this](eng::GameObject*) { playOneShot("pop"); });
    // The juice maker hands its waiting bottles over only to a stack without goblins.
    game::TriggerPlayer::OnJuiceAreaTriggeerd.join(this, "bottle", [this] {
        // Both prefs are read when the event fires: GENERATEDJUICE at 3 with COLLECTEDGOBLIN at 2
        // stays silent, 3 with 0 plays.
        if (eng::Prefs::getInt(game::PrefKeys::GENERATEDJUICE) > 0 &&
            eng::Prefs::getInt(game::PrefKeys::COLLECTEDGOBLIN) == 0)
            playOneShot("bottle");
    });
    game::StackController::OnReachedShop.join(this, "coin", [this](int) { play("coin"); });
    game::StackController::OnReachedJuiceMaker.join(this, "squeeze", [this](int) { play("squeeze"); });
    // OnBuyItem is a collection of channels, so each one is joined, all to the same sound.
    for (auto& bought : game::StoreController::OnBuyItem)
        bought.join(this, "buy", [this] { play("buy"); });
    game::LevelProgress::OnFinishedLvl.join(this, "level", [this](int) { play("level"); });

    SfxManager* table = sfx.get();
    if (game::Sounds* ambient = table->Find("ambient")) {
        // The ambient source gets its mixer group before Play, so the loop does not start
        // unrouted. Without a mixer controller it still plays.
        if (auto* mixer = table->mixerController.get())
            mixer->SetMixer(game::MixerController::SoundType::ambient, ambient->Source.get());
        table->Play("ambient");
    }
}

void SoundBindings::play(const char* name) {
    if (SfxManager* table = sfx.get()) table->Play(name);
}

void SoundBindings::playOneShot(const char* name) {
    if (SfxManager* table = sfx.get()) table->PlayOneShot(name);
}

std::vector<game::Sounds> gameSoundTable() {
    struct Row {
        const char* name;
        float volume;
        bool loop;
    };
    // Loudness by how often a cue comes and how much it matters: hits and coins repeat a
    // lot and sit lower; the fanfare and the chime stand out.
    static const Row rows[] = {
        {"hit", 0.55f, false},    {"pop", 0.5f, false},   {"bottle", 0.45f, false},
        {"coin", 0.45f, false},   {"buy", 0.6f, false},   {"door", 0.6f, false},
        {"squeeze", 0.5f, false}, {"level", 0.7f, false}, {"ambient", 0.4f, true},
    };
    static std::map<std::string, eng::AudioClipPtr> clips;  // one per run, made when first heard
    std::vector<game::Sounds> table;
    for (const Row& r : rows) {
        // This is a reference into the cache: operator[] adds an empty pointer for a new name, and
        // filling it below stores the clip for later calls.
        eng::AudioClipPtr& clip = clips[r.name];
        if (!clip) clip = makeGameSound(r.name);
        game::Sounds s;
        s.name = r.name;
        s.Clip = clip;
        s.Volume = r.volume;
        s.loop = r.loop;
        table.push_back(std::move(s));
    }
    return table;
}

SfxManager* buildSound() {
    eng::AudioMixer& mixer = eng::AudioEngine::get().mixer();
    configureGameMixer(mixer);
    eng::GameObject* go = eng::GameObject::create("Sound");
    go->addComponent<game::MixerController>()->masterMixer = &mixer;
    auto* table = go->addComponent<SfxManager>();
    table->soundsArray = gameSoundTable();
    // The reference must be set before start() runs, which otherwise logs an error and disables
    // the bindings.
    go->addComponent<SoundBindings>()->sfx = table;
    return table;
}

}  // namespace content
