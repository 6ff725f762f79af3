#pragma once
// Warms the object pool: by the time the game is played, 1600 instances of its template are
// waiting (as if it had taken 1600 and given them back), so that no army builds a goblin while
// it spawns. The scene's start builds what the largest level's armies take at once; the rest is
// built a few a frame while the start panel waits for its tap, so that the first frame comes
// quickly and no frame pays for the whole crowd.
#include "core/GameObjects.h"

namespace game {

class Generator : public Component {
public:
    static constexpr int kCount = 1600;
    // Both armies of the largest level (160) and a formation of the level's end, with room.
    static constexpr int kFirstCount = 200;
    // Built in each frame after the first, about half a millisecond of a frame.
    static constexpr int kPerFrame = 40;
    const eng::Prefab* _pf = nullptr;

    void start() override { Generate(); }
    // Tops the pool up to kCount, kPerFrame a frame; then switches itself off.
    void update() override;
    void Generate();
    void despan();
};

}  // namespace game
