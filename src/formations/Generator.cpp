#include "formations/Generator.h"

#include "platform/pool/ObjectPool.h"

namespace game {

void Generator::Generate() {
    if (!_pf) return;
    auto& pool = eng::ObjectPool::current();
    for (int i = 0; i < kCount; ++i)
        pool.take(*_pf, Vec3(0.0f, -100.0f, 0.0f), eng::math::identity());
    despan();
}

void Generator::despan() {
    eng::ObjectPool::current().giveBackAll();
}

}  // namespace game
