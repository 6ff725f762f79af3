#include "platform/input/InputScript.h"

#include <fstream>
#include <sstream>

#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/time/Time.h"

namespace eng {
namespace {

bool readNumber(std::istringstream& in, float& out) {
    std::string tok;
    if (!(in >> tok)) return false;
    try {
        std::size_t used = 0;
        out = std::stof(tok, &used);
        return used == tok.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& source,
                                              std::vector<std::string>& problems) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    double last = -1.0;
    const std::size_t before = problems.size();
    auto bad = [&](const std::string& what) {
        problems.push_back(source + ":" + std::to_string(n) + ": " + what);
    };
    while (std::getline(lines, line)) {
        ++n;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        float t = 0;
        std::string first;
        if (!(in >> first)) continue;  // blank
        std::istringstream tin(first);
        if (!readNumber(tin, t) || t < 0) {
            bad("'" + first + "' is not a time in seconds");
            continue;
        }
        if (t < last)
            bad("events must be in time order (" + std::to_string(t) + " after " + std::to_string(last) +
                ")");
        last = t;
        std::string verb;
        if (!(in >> verb)) {
            bad("missing event after the time");
            continue;
        }
        ScriptEvent e;
        e.time = t;
        e.line = n;
        if (verb == "joystick") {
            std::string a;
            std::streampos mark = in.tellg();
            if ((in >> a) && a == "off") {
                e.kind = ScriptEvent::Kind::JoystickOff;
            } else {
                in.clear();
                in.seekg(mark);
                e.kind = ScriptEvent::Kind::Joystick;
                if (!readNumber(in, e.value.x) || !readNumber(in, e.value.y)) {
                    bad("joystick needs two numbers (horizontal vertical) or 'off'");
                    continue;
                }
                if (e.value.x < -1 || e.value.x > 1 || e.value.y < -1 || e.value.y > 1) {
                    bad("joystick axes must be within [-1, 1]");
                    continue;
                }
            }
        } else if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            e.kind = verb == "tap"    ? ScriptEvent::Kind::Tap
                     : verb == "down" ? ScriptEvent::Kind::Down
                     : verb == "move" ? ScriptEvent::Kind::Move
                                      : ScriptEvent::Kind::Up;
            if (!readNumber(in, e.value.x) || !readNumber(in, e.value.y)) {
                bad(verb + " needs a screen position: x y (pixels)");
                continue;
            }
        } else if (verb == "key") {
            std::string name, action;
            if (!(in >> name >> action)) {
                bad("key needs a key name and down, up or press");
                continue;
            }
            auto k = keyCodeFromName(name);
            if (!k) {
                bad("unknown key '" + name + "'");
                continue;
            }
            e.key = *k;
            if (action == "down")
                e.kind = ScriptEvent::Kind::KeyDown;
            else if (action == "up")
                e.kind = ScriptEvent::Kind::KeyUp;
            else if (action == "press")
                e.kind = ScriptEvent::Kind::KeyPress;
            else {
                bad("key action must be down, up or press, not '" + action + "'");
                continue;
            }
        } else {
            bad("unknown event '" + verb + "' (joystick, tap, down, move, up, key)");
            continue;
        }
        std::string extra;
        if (in >> extra) {
            bad("unexpected '" + extra + "' at the end of the line");
            continue;
        }
        script.events_.push_back(e);
    }
    if (problems.size() != before) return std::nullopt;
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& file, std::vector<std::string>& problems) {
    std::ifstream in(file);
    if (!in) {
        problems.push_back(file + ": cannot be opened");
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file, problems);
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
    for (auto& e : pendingUps_) {
        if (e.kind == ScriptEvent::Kind::Tap) pointer(InputEvent::Type::PointerUp, e.value);
        if (e.kind == ScriptEvent::Kind::KeyPress) keyEvent(InputEvent::Type::KeyUp, e.key);
    }
    pendingUps_.clear();
    const double now = Time::timeAsDouble() + 1e-6;
    const auto& events = script_.events();
    while (next_ < events.size() && events[next_].time <= now) {
        const ScriptEvent& e = events[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Joystick:
                input.setJoystickOverride(e.value);
                break;
            case ScriptEvent::Kind::JoystickOff:
                input.setJoystickOverride(std::nullopt);
                break;
            case ScriptEvent::Kind::Tap:
                pointer(InputEvent::Type::PointerDown, e.value);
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
