#pragma once
// StaticReset: how a mutable static puts itself back to its start value. Declare one beside the
// static, the way channels join their registry:
//
//     static inline int pos = 0;
//     static inline const eng::StaticReset posReset{[] { pos = 0; }};
//
// StaticReset::resetAll() then runs every registered reset, in registration order. Tests call it
// between cases so each starts as a fresh program does; nothing keeps a hand-written list.
#include <cstddef>
#include <functional>

namespace eng {

class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
    ~StaticReset();
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;

    static void resetAll();
    static std::size_t count();

private:
    std::function<void()> reset_;
};

}  // namespace eng
