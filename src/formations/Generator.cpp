#include "formations/Generator.h"

#include "platform/pool/ObjectPool.h"

namespace game {

void Generator::Generate() {
    if (!_pf) return;
    // The same pool as taking kCount instances and giving every one back, without switching
    // each one on and off: the instances are built asleep, straight into the pool.
    eng::ObjectPool::current().prewarm(*_pf, kCount);
    despan();
}

void Generator::despan() {
    eng::ObjectPool::current().giveBackAll();
}

}  // namespace game
