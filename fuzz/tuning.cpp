// The tuning file's parser on any text: whatever it is given, the values it hands the game are
// each within their ranges and agree with each other.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/Tuning.h"
#include "platform/base/Utf8.h"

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
    // The skins' cards show each name on one line, the dump and the analytics log carry it.
    expect(!t.skins.empty() && t.skins.size() <= static_cast<std::size_t>(content::Tuning::kMaxSkins));
    for (const content::SkinLook& s : t.skins) {
        expect(!s.name.empty() && s.name.size() <= content::SkinLook::kMaxName && eng::isValidUtf8(s.name));
        expect(s.price >= 0);
        for (std::uint32_t c : {s.shirt, s.trousers, s.boots, s.hair, s.headgearColor})
            expect(c <= 0xFFFFFF);
    }
    for (const std::string& p : problems)
        expect(!p.empty());
    return 0;
}
