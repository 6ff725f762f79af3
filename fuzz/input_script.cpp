// The input script parser on any text: a script it accepts has its events in time order, every
// time, axis and position within the ranges the player relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"

namespace {

void expect(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using eng::InputScript;
    using Kind = eng::ScriptEvent::Kind;
    std::vector<std::string> problems;
    auto script =
        InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", problems);
    expect(script.has_value() == problems.empty());
    if (!script) return 0;
    double last = 0.0;
    for (const eng::ScriptEvent& e : script->events()) {
        expect(std::isfinite(e.time) && e.time >= last && e.time <= InputScript::kMaxTime);
        last = e.time;
        expect(std::isfinite(e.value.x) && std::isfinite(e.value.y));
        if (e.kind == Kind::Joystick) expect(std::abs(e.value.x) <= 1.0f && std::abs(e.value.y) <= 1.0f);
        if (e.kind == Kind::Tap || e.kind == Kind::Down || e.kind == Kind::Move || e.kind == Kind::Up)
            expect(e.value.x >= 0 && e.value.y >= 0 && e.value.x <= InputScript::kMaxPixel &&
                   e.value.y <= InputScript::kMaxPixel);
        if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp || e.kind == Kind::KeyPress)
            expect(e.key != eng::KeyCode::None);
    }
    return 0;
}
