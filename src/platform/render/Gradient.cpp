#include "platform/render/Gradient.h"

#include <algorithm>

namespace eng {
namespace {

// Shared by both key kinds: finds the pair around t and the blend factor between them.
template <class K, class V, class Get>
V sample(const std::vector<K>& keys, float t, GradientMode mode, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const K& b = keys[i];
        if (t > b.time) continue;
        if (mode == GradientMode::Fixed) return get(b);
        const K& a = keys[i - 1];
        float span = b.time - a.time;
        float f = span > 1e-7f ? (t - a.time) / span : 1.0f;
        return get(a) + (get(b) - get(a)) * f;
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient() {
    colorKeys_ = {{Vec4(1.0f), 0.0f}, {Vec4(1.0f), 1.0f}};
    alphaKeys_ = {{1.0f, 0.0f}, {1.0f, 1.0f}};
}

namespace {

// Clamps the times into [0, 1] and sorts by time, equal times kept in their order. A gradient
// has a handful of keys: insertion sort, which (unlike std::stable_sort) needs no buffer.
template <class K>
void assignSorted(std::vector<K>& keys, std::initializer_list<K> from) {
    keys.assign(from.begin(), from.end());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i].time = math::clamp01(keys[i].time);
        for (std::size_t j = i; j > 0 && keys[j].time < keys[j - 1].time; --j)
            std::swap(keys[j], keys[j - 1]);
    }
}

}  // namespace

void Gradient::setKeys(std::initializer_list<GradientColorKey> colorKeys,
                       std::initializer_list<GradientAlphaKey> alphaKeys) {
    assignSorted(colorKeys_, colorKeys);
    assignSorted(alphaKeys_, alphaKeys);
}

Vec4 Gradient::evaluate(float t) const {
    t = math::clamp01(t);
    Vec3 rgb =
        sample(colorKeys_, t, mode_, Vec3(1.0f), [](const GradientColorKey& k) { return Vec3(k.color); });
    float a = sample(alphaKeys_, t, mode_, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return Vec4(rgb, a);
}

Gradient Gradient::twoColor(const Vec4& a, const Vec4& b) {
    Gradient g;
    g.setKeys({{a, 0.0f}, {b, 1.0f}}, {{a.w, 0.0f}, {b.w, 1.0f}});
    return g;
}

}  // namespace eng
