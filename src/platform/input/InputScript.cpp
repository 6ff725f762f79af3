/*
 * Turns the script text into a list of timed events and later replays that list as input. Each
 * line is cut at '#', split into a time, a verb and its arguments, and checked by the parser for
 * that verb; any problem in the text makes the whole parse return nothing, so the player only
 * holds events that passed every check. On each frame the player first sends the releases left
 * over from the previous frame, then every event whose time has come. Pointer and key events go
 * through the InputSystem's queue, while the joystick axes are set on it directly.
 */
#include "platform/input/InputScript.h"

#include <cmath>
#include <sstream>

#include "platform/base/ParseNumber.h"
#include "platform/base/ReadFile.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/time/Time.h"

namespace eng {
namespace {

// What is wrong with one line, if anything.
using Problem = std::optional<std::string>;

// Default stream formatting, six significant digits: 16384.0 shows as 16384 and kMaxTime as
// 3.1536e+07.
std::string show(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// One number token. NaN and the infinities are refused here, so no range test below has to
// think about them.
Problem readNumber(std::istream& in, const std::string& what, double& out) {
    std::string tok;
    if (!(in >> tok)) return "missing " + what;
    // A token read with >> is never empty, so tok[0] exists. One leading plus is dropped, so
    // "+0.5" is parsed as "0.5".
    const std::string_view number = std::string_view(tok).substr(tok[0] == '+' ? 1 : 0);
    if (!parseDouble(number, out)) return what + " '" + tok + "' is not a number";
    if (!std::isfinite(out)) return what + " '" + tok + "' is not a finite number";
    return std::nullopt;
}

Problem parseTime(const std::string& tok, double& t) {
    std::istringstream in(tok);
    // The detail from readNumber is replaced, because the first word of a line may not be a number
    // at all: "tap 5 5" reports that 'tap' is not a time in seconds.
    if (auto p = readNumber(in, "time", t)) return "'" + tok + "' is not a time in seconds";
    if (t < 0) return "time " + show(t) + " is negative";
    if (t > InputScript::kMaxTime)
        return "time " + show(t) + " is beyond the longest run (" + show(InputScript::kMaxTime) + " s)";
    return std::nullopt;
}

Problem parseJoystick(std::istringstream& in, ScriptEvent& e) {
    std::string a;
    // Remembers where the arguments start, so the word read to test for "off" can be read again as
    // the horizontal axis.
    const std::streampos mark = in.tellg();
    if ((in >> a) && a == "off") {
        e.kind = ScriptEvent::Kind::JoystickOff;
        return std::nullopt;
    }
    // Reading the last word of a line sets the end-of-file flag, and the number reads would then
    // fail. For "joystick 0" the flag is cleared, 0 is read again as the horizontal axis, and the
    // vertical one is reported missing.
    in.clear();
    in.seekg(mark);
    e.kind = ScriptEvent::Kind::Joystick;
    double x = 0, y = 0;
    if (auto p = readNumber(in, "joystick horizontal axis", x)) return *p + " (joystick X Y, or off)";
    if (auto p = readNumber(in, "joystick vertical axis", y)) return *p + " (joystick X Y, or off)";
    if (x < -1 || x > 1 || y < -1 || y > 1)
        return "joystick axes must be within [-1, 1], not (" + show(x) + ", " + show(y) + ")";
    e.value = Vec2(static_cast<float>(x), static_cast<float>(y));
    return std::nullopt;
}

Problem parsePointer(const std::string& verb, std::istringstream& in, ScriptEvent& e) {
    // The last branch needs no test of its own: parseEvent only calls this for tap, down, move and
    // up.
    e.kind = verb == "tap"    ? ScriptEvent::Kind::Tap
             : verb == "down" ? ScriptEvent::Kind::Down
             : verb == "move" ? ScriptEvent::Kind::Move
                              : ScriptEvent::Kind::Up;
    double x = 0, y = 0;
    if (auto p = readNumber(in, verb + " x", x)) return *p + " (" + verb + " X Y, in pixels)";
    if (auto p = readNumber(in, verb + " y", y)) return *p + " (" + verb + " X Y, in pixels)";
    const double most = InputScript::kMaxPixel;
    if (x < 0 || x > most || y < 0 || y > most)
        return verb + " position (" + show(x) + ", " + show(y) +
               ") is off any window: each must be within [0, " + show(most) + "] pixels";
    e.value = Vec2(static_cast<float>(x), static_cast<float>(y));
    return std::nullopt;
}

Problem parseKey(std::istringstream& in, ScriptEvent& e) {
    std::string name, action;
    if (!(in >> name >> action)) return std::string("key needs a key name and down, up or press");
    auto k = keyCodeFromName(name);
    if (!k) return "unknown key '" + name + "'";
    e.key = *k;
    if (action == "down")
        e.kind = ScriptEvent::Kind::KeyDown;
    else if (action == "up")
        e.kind = ScriptEvent::Kind::KeyUp;
    else if (action == "press")
        e.kind = ScriptEvent::Kind::KeyPress;
    else
        return "key action must be down, up or press, not '" + action + "'";
    return std::nullopt;
}

Problem parseEvent(const std::string& verb, std::istringstream& in, ScriptEvent& e) {
    Problem p;
    if (verb == "joystick")
        p = parseJoystick(in, e);
    else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up")
        p = parsePointer(verb, in, e);
    else if (verb == "key")
        p = parseKey(in, e);
    else
        return "unknown event '" + verb + "' (joystick, tap, down, move, up, key)";
    // The verb's own problem comes first; leftover words are looked at only once its arguments
    // were good. "tap 5 5 7" gets here with 7 unread and is refused.
    if (p) return p;
    std::string extra;
    if (in >> extra) return "unexpected '" + extra + "' at the end of the line";
    return std::nullopt;
}

}  // namespace

void InputScript::parseLine(std::string line, int n, double& last, const Report& bad) {
    // The comment is cut before anything is read, so a line holding only a comment counts as blank
    // and leaves `last` alone.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) return;  // blank
    ScriptEvent e;
    e.line = n;
    if (auto p = parseTime(first, e.time)) return bad(*p);
    // No return here, so the rest of the line is still checked and can report a second problem.
    // Equal times are allowed and keep their file order.
    if (e.time < last) bad("events must be in time order (" + show(e.time) + " after " + show(last) + ")");
    // Moves on even after an out-of-order time, so one slip is reported once: for 5, 2, 3 only the
    // 2 is reported, since 3 is compared with 2.
    last = e.time;
    std::string verb;
    if (!(in >> verb)) return bad("missing event after the time");
    if (auto p = parseEvent(verb, in, e)) return bad(*p);
    events_.push_back(e);
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& source,
                                              std::vector<std::string>& problems) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    double last = 0.0;
    // The caller's list may already hold problems from elsewhere; only growth during this call
    // means that this text is bad.
    const std::size_t before = problems.size();
    // Captures n by reference, so each report carries the number of the line being parsed, counted
    // from 1 with blank lines included.
    const Report bad = [&](const std::string& what) {
        problems.push_back(source + ":" + std::to_string(n) + ": " + what);
    };
    while (std::getline(lines, line))
        script.parseLine(std::move(line), ++n, last, bad);
    if (problems.size() != before) return std::nullopt;
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& file, std::vector<std::string>& problems) {
    std::string why;
    std::optional<std::string> text = readRegularFile(file, kMaxFileBytes, why);
    if (!text) {
        // A file that can't be read has no line to point at, so the message holds only its name
        // and the reason.
        problems.push_back(file + ": " + why);
        return std::nullopt;
    }
    return parse(*text, file, problems);
}

void InputScriptPlayer::onInput() {
    InputSystem& input = InputSystem::get();
    auto pointer = [&](InputEvent::Type type, Vec2 at) {
        input.push(type == InputEvent::Type::PointerDown ? InputEvent::pointerDown(at)
                   : type == InputEvent::Type::PointerUp ? InputEvent::pointerUp(at)
                                                         : InputEvent::pointerMove(at));
    };
    auto keyEvent = [&](InputEvent::Type type, KeyCode k) {
        input.push(type == InputEvent::Type::KeyDown ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
    };
    // Releases go out before this frame's events, so a tap or key press due now finds the button
    // or key already up and counts as a new press.
    for (auto& e : pendingUps_) {
        if (e.kind == ScriptEvent::Kind::Tap) pointer(InputEvent::Type::PointerUp, e.value);
        if (e.kind == ScriptEvent::Kind::KeyPress) keyEvent(InputEvent::Type::KeyUp, e.key);
    }
    pendingUps_.clear();
    // The small slack absorbs rounding in the clock: an event at 1.5 still runs in a frame whose
    // clock reads 1.4999995.
    const double now = Time::timeAsDouble() + 1e-6;
    const auto& events = script_.events();
    // Every event that is due runs in this frame, so after a long frame several go out together.
    // next_ only moves forward, which relies on the events being sorted by time.
    while (next_ < events.size() && events[next_].time <= now) {
        const ScriptEvent& e = events[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Joystick:
                // Takes effect at once rather than through the queue, and stays set until a later
                // joystick event changes or clears it.
                input.setJoystickOverride(e.value);
                break;
            case ScriptEvent::Kind::JoystickOff:
                input.setJoystickOverride(std::nullopt);
                break;
            case ScriptEvent::Kind::Tap:
                pointer(InputEvent::Type::PointerDown, e.value);
                // Released on the next call, so the button is seen held for a frame. The stored
                // event also keeps the position at which to lift.
                pendingUps_.push_back(e);
                break;
            case ScriptEvent::Kind::Down:
                pointer(InputEvent::Type::PointerDown, e.value);
                break;
            case ScriptEvent::Kind::Move:
                pointer(InputEvent::Type::PointerMove, e.value);
                break;
            case ScriptEvent::Kind::Up:
                pointer(InputEvent::Type::PointerUp, e.value);
                break;
            case ScriptEvent::Kind::KeyDown:
                keyEvent(InputEvent::Type::KeyDown, e.key);
                break;
            case ScriptEvent::Kind::KeyUp:
                keyEvent(InputEvent::Type::KeyUp, e.key);
                break;
            case ScriptEvent::Kind::KeyPress:
                keyEvent(InputEvent::Type::KeyDown, e.key);
                pendingUps_.push_back(e);
                break;
        }
    }
}

}  // namespace eng
