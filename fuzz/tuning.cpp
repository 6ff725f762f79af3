// The tuning file's parser on any text: whatever it is given, the values it hands the game are
// each within their ranges and agree with each other.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/Tuning.h"

namespace {

void expect(bool ok) {
    if (!ok) std::abort();
}

void finite(const std::vector<float>& v) {
    for (float x : v)
        expect(std::isfinite(x));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const content::Tuning t =
        content::Tuning::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.toml", problems);
    const auto& l = t.levels;
    expect(l.count >= 1 && l.count <= content::Tuning::kMaxLevels);
    expect(static_cast<std::size_t>(l.count) <= l.coinTarget.size());
    expect(!l.armies.empty() && !l.formationWidth.empty() && !l.formationLength.empty());
    for (int w : l.formationWidth)
        expect(w >= 1);
    finite(l.formationSpread);
    expect(t.swing.hitTime <= t.swing.endTime && t.swing.endTime <= t.swing.clipLength);
    expect(t.coins.minTime <= t.coins.maxTime && t.coins.count >= 1);
    expect(std::isfinite(t.player.normalSpeed) && std::isfinite(t.world.slotDistance));
    expect(t.hammer.startCapacity >= 1 && t.store.maxUpgrade >= 0);
    (void)content::Tuning::ease(t.stack.carrierEase);
    for (const std::string& p : problems)
        expect(!p.empty());
    return 0;
}
