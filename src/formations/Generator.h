#pragma once
// Warms the object pool when it starts: takes 1600 instances of its template, then returns
// every pooled object, so the first armies spawn without building anything.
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
