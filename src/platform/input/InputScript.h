#pragma once
// Scripted input: a small text format of timed events fed through the same path as real input,
// for reproducible runs and tests. One event per line, times in seconds of game time:
//
//   # comment
//   1.5 joystick 0 0.5      hold the joystick axes at (0, 0.5) (each in [-1, 1])
//   2   joystick off        let go (real input drives the joystick again)
//   3   tap 540 960         pointer down and up at (x, y) pixels, origin bottom-left
//   3.5 down 540 960        pointer down (mouse), ... 3.6 move 600 900, 3.7 up 600 900
//   4   key F3 down         key down / up / press (press = down now, up next frame)
//
// Events run in the first frame whose game clock has reached their time, in file order.
//
// The file comes from outside, so every value is checked before anything runs: times are finite,
// not negative, never earlier than the line before and at most kMaxTime; joystick axes are within
// [-1, 1]; positions within [0, kMaxPixel]; key names are ones the engine knows.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/runtime/Runtime.h"

namespace eng {

struct ScriptEvent {
    enum class Kind { Joystick, JoystickOff, Tap, Down, Move, Up, KeyDown, KeyUp, KeyPress };
    double time = 0.0;
    Kind kind = Kind::Tap;
    Vec2 value{0.0f};
    KeyCode key = KeyCode::None;
    int line = 0;
};

class InputScript {
public:
    // The longest run a script may reach into: one year of game time.
    static constexpr double kMaxTime = 365.0 * 24.0 * 3600.0;
    // No window is larger than this on either side (the largest window the game opens).
    static constexpr double kMaxPixel = 16384.0;
    // The largest script file read (hours of events at one a frame); a larger one is refused.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // Parses the text; problems are "file:line: what is wrong" lines (nothing runs then).
    static std::optional<InputScript> parse(const std::string& text, const std::string& source,
                                            std::vector<std::string>& problems);
    // Reads a regular file of at most kMaxFileBytes; a missing file, a folder, a device or a FIFO is
    // one problem line.
    static std::optional<InputScript> load(const std::string& file, std::vector<std::string>& problems);

    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    using Report = std::function<void(const std::string&)>;
    // One line: adds its event, or reports what is wrong with it; `last` is the previous time.
    void parseLine(std::string line, int n, double& last, const Report& bad);

    std::vector<ScriptEvent> events_;
};

// Plays a script. Plug it in before the input system is made so its events join the same frame.
class InputScriptPlayer final : public EngineModule {
public:
    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}
    void onInput() override;
    bool finished() const { return next_ >= script_.events().size() && pendingUps_.empty(); }

private:
    InputScript script_;
    std::size_t next_ = 0;
    std::vector<ScriptEvent> pendingUps_;  // key presses and taps release a frame later
};

}  // namespace eng
