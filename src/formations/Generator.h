#pragma once
// Warms the object pool when it starts: the pool ends up with 1600 instances of its template
// waiting (as if it had taken 1600 and given them back), then every pooled object is returned,
// so the first armies spawn without building anything.
#include "core/GameObjects.h"

namespace game {

class Generator : public Component {
public:
    static constexpr int kCount = 1600;
    const eng::Prefab* _pf = nullptr;

    void start() override { Generate(); }
    void Generate();
    void despan();
};

}  // namespace game
