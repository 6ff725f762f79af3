#include "formations/Generator.h"

#include <algorithm>

#include "platform/pool/ObjectPool.h"

namespace game {

void Generator::Generate() {
    if (!_pf) return;
    // The same pool as taking instances and giving every one back, without switching each one on
    // and off: the instances are built asleep, straight into the pool.
    eng::ObjectPool::current().prewarm(*_pf, kFirstCount);
    despan();
}

void Generator::update() {
    if (!_pf) {
        setEnabled(false);
        return;
    }
    auto& pool = eng::ObjectPool::current();
    const std::size_t idle = pool.idle(*_pf);
    const std::size_t total = idle + pool.inUse(*_pf);
    const auto count = static_cast<std::size_t>(kCount);
    if (total >= count) {
        setEnabled(false);  // warm: the frame no longer pays for this component
        return;
    }
    pool.prewarm(*_pf, idle + std::min(static_cast<std::size_t>(kPerFrame), count - total));
}

void Generator::despan() {
    eng::ObjectPool::current().giveBackAll();
}

}  // namespace game
