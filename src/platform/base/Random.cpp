#include "platform/base/Random.h"

#include <cstdint>
#include <limits>
#include <random>

namespace eng {
namespace {
std::mt19937_64& gen() {
    static std::mt19937_64 g(0x9E3779B97F4A7C15ull);
    return g;
}
}  // namespace

void Random::seed(std::uint64_t s) {
    gen().seed(s);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Drawn from the engine's own output (which the standard fixes) rather than a standard
    // distribution (whose results each library chooses), so a seeded run plays out the same
    // everywhere, the browser build included. Rejecting the top of the range keeps every value
    // equally likely.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    const std::uint64_t all = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = all - all % span;
    std::uint64_t x = gen()();
    while (x >= limit)
        x = gen()();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(x % span));
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // 24 random bits give every float step of [0, 1] including both ends.
    constexpr std::uint64_t kSteps = (1u << 24);
    float t = static_cast<float>(gen()() % (kSteps + 1)) / static_cast<float>(kSteps);
    return min + (max - min) * t;
}

float Random::value() {
    return range(0.0f, 1.0f);
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace eng
