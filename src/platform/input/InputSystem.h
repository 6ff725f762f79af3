#pragma once
// InputSystem: the engine module that turns a backend's raw events into what game code reads.
// At step 2 of the frame the backend pushes its events, then onInput applies them in arrival
// order, raises the finger notifications and refreshes every enabled Joystick, so Update
// (step 5) sees this frame's keys, fingers and axes.
//
// Game code reads it through the Input and Touch facades; the UI layer plugs in through the
// pointer hook and the isOverUi predicate, so neither side includes the other.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/events/Channel.h"
#include "platform/input/Finger.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Ref.h"

namespace eng {

class Joystick;

class InputSystem final : public EngineModule {
public:
    InputSystem();
    ~InputSystem() override;

    // The running engine's input system, made on first use.
    static InputSystem& get();
    // The running engine's input system if one was made (readers that must not create it).
    static InputSystem* current();

    // Backend side: queued now, applied at the next step 2 (events pushed during a frame wait
    // for the next one, as a real device's would).
    void push(const InputEvent& event);
    std::size_t pendingEvents() const { return queue_.size(); }

    void onInput() override;
    void onShutdown() override;

    // Keys: held now / went down this frame / went up this frame.
    bool key(KeyCode k) const { return keys_.held(index(k)); }
    bool keyDown(KeyCode k) const { return keys_.down(index(k)); }
    bool keyUp(KeyCode k) const { return keys_.up(index(k)); }
    bool anyKey() const { return keys_.any(); }
    bool anyKeyDown() const { return keys_.anyDown(); }

    // Mouse buttons. The first touch on a touch screen also counts as the left button, and
    // moves mousePosition, so click-style code works on phones.
    bool mouseButton(int b) const { return validButton(b) && mouse_.held(static_cast<std::size_t>(b)); }
    bool mouseButtonDown(int b) const { return validButton(b) && mouse_.down(static_cast<std::size_t>(b)); }
    bool mouseButtonUp(int b) const { return validButton(b) && mouse_.up(static_cast<std::size_t>(b)); }
    Vec2 mousePosition() const { return mousePosition_; }

    // Fingers down now plus the ones lifted this frame (flag `up`), in index order. The mouse's
    // left button is a finger too.
    const std::vector<Finger>& fingers() const { return fingers_; }
    const Finger* finger(int index) const;
    // Touch-screen fingers touching now (the mouse is not counted).
    int touchCount() const;

    // Gamepad: left stick (y up) and buttons.
    bool gamepadConnected() const { return gamepadConnected_; }
    Vec2 gamepadStick() const { return stick_; }
    bool gamepadButton(GamepadButton b) const { return pad_.held(padIndex(b)); }
    bool gamepadButtonDown(GamepadButton b) const { return pad_.down(padIndex(b)); }
    bool gamepadButtonUp(GamepadButton b) const { return pad_.up(padIndex(b)); }

    bool focused() const { return focused_; }
    Vec2 screenSize() const;

    // UI hit test: true when a screen point lies over an interactive UI element. Asked once
    // when a finger goes down; the answer is kept on the Finger (startedOverUi). Default: none,
    // so nothing counts as UI.
    void setIsOverUi(std::function<bool(Vec2)> predicate) { isOverUi_ = std::move(predicate); }
    bool isOverUi(Vec2 screen) const;

    // Pointer hook: every pointer down, move (mouse hover included) and up, raised while the
    // events are applied, before the finger notifications. The UI's event system joins it.
    Channel<const PointerEvent&>& pointerEvents() { return pointerEvents_; }

    // Scripted play and the autopilot: while set, every Joystick reports these axes (each
    // clamped to [-1, 1], no dead zone) whatever the fingers, keys and gamepad say.
    void setJoystickOverride(std::optional<Vec2> axes) { joystickOverride_ = axes; }
    std::optional<Vec2> joystickOverride() const { return joystickOverride_; }

    // Gamepad rumble: the request is kept until the backend takes it.
    struct Rumble {
        float strength = 0.0f;  // 0..1
        float seconds = 0.0f;
    };
    void rumble(float strength, float seconds);
    std::optional<Rumble> takeRumble();
    std::optional<Rumble> pendingRumble() const { return rumble_; }

    // Joysticks register while enabled (see Joystick).
    void addJoystick(Joystick* j);
    void removeJoystick(Joystick* j);

private:
    // Held / went down / went up flags for a fixed set of buttons.
    template <std::size_t N>
    struct Buttons {
        std::array<bool, N> h{}, d{}, u{};
        bool held(std::size_t i) const { return i < N && h[i]; }
        bool down(std::size_t i) const { return i < N && d[i]; }
        bool up(std::size_t i) const { return i < N && u[i]; }
        bool any() const {
            for (bool b : h)
                if (b) return true;
            return false;
        }
        bool anyDown() const {
            for (bool b : d)
                if (b) return true;
            return false;
        }
        void newFrame() {
            d.fill(false);
            u.fill(false);
        }
        // Repeats of a held button (key auto-repeat) are not new presses.
        bool press(std::size_t i) {
            if (i >= N || h[i]) return false;
            h[i] = d[i] = true;
            return true;
        }
        bool release(std::size_t i) {
            if (i >= N || !h[i]) return false;
            h[i] = false;
            u[i] = true;
            return true;
        }
    };
    struct TouchPoint {
        int pointerId = 0;
        Vec2 position{0.0f};
    };

    static std::size_t index(KeyCode k) { return static_cast<std::size_t>(k); }
    static std::size_t padIndex(GamepadButton b) { return static_cast<std::size_t>(b); }
    static bool validButton(int b) { return b >= 0 && b < kMouseButtonCount; }

    void beginFrame();
    void apply(const InputEvent& e);
    void pointerDown(const InputEvent& e);
    void pointerMove(const InputEvent& e);
    void pointerUp(const InputEvent& e);
    void emitPointer(PointerEvent::Phase phase, int id, int button, Vec2 pos, Vec2 delta, bool pressed);
    void fingerDown(int pointerId, Vec2 pos);
    void fingerMove(int pointerId, Vec2 pos);
    void fingerUp(int pointerId, Vec2 pos);
    Finger* liveFinger(int pointerId);
    TouchPoint* touch(int pointerId);
    // Lets go of everything held (focus lost, pause, shutdown), as ups this frame.
    void releaseAll();
    void raiseFingerNotifications();
    void refreshJoysticks();

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> applying_;
    Buttons<kKeyCodeCount> keys_;
    Buttons<kMouseButtonCount> mouse_;
    Buttons<kGamepadButtonCount> pad_;
    Vec2 mousePosition_{0.0f};        // the mouse, or the primary touch
    Vec2 mouseDevicePosition_{0.0f};  // the mouse alone: its pointer deltas
    std::vector<TouchPoint> touches_;
    int primaryTouch_ = -1;  // pointer id of the touch that acts as the left mouse button
    std::vector<Finger> fingers_;
    Vec2 stick_{0.0f};
    bool gamepadConnected_ = false;
    bool focused_ = true;
    std::function<bool(Vec2)> isOverUi_;
    Channel<const PointerEvent&> pointerEvents_;
    std::optional<Vec2> joystickOverride_;
    std::optional<Rumble> rumble_;
    std::vector<Ref<Joystick>> joysticks_;
    std::vector<Ref<Joystick>> refreshing_;
};

}  // namespace eng
