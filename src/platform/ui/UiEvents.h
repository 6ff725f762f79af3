#pragma once
// UiEvents: routes pointers to the UI. The input layer calls pointerDown/Move/Up with screen
// pixels (origin bottom-left) and a pointer id; each event goes at once to the topmost
// raycast target under the pointer and bubbles up its parents to the first object with an
// enabled handler for it (PointerEvents.h). A click is a down and an up over the same
// click handler. Id kMouse is the mouse, which keeps hovering after it is released; any
// other id is a finger, which leaves (exit) when lifted.
//
// It is an EngineModule, so its pointer state belongs to the running engine and a scene load
// forgets every press.
#include <vector>

#include "platform/base/Math.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Ref.h"

namespace eng {

class GameObject;

class UiEvents : public EngineModule {
public:
    // The same id the input layer gives the mouse; fingers use any other.
    static constexpr int kMouse = 0;

    static void pointerDown(Vec2 screen, int pointerId = kMouse);
    static void pointerMove(Vec2 screen, int pointerId = kMouse);
    static void pointerUp(Vec2 screen, int pointerId = kMouse);
    // Forgets a pointer without a click (the touch was taken over, the window lost focus).
    static void cancel(int pointerId);

    // Whether a raycast target lies under the point: touches there belong to the UI (the
    // on-screen stick ignores them).
    static bool isPointerOverUi(Vec2 screen);
    // The same for a known pointer at its last position.
    static bool isPointerOverUi(int pointerId);
    // The topmost raycast target's object under the point, or none.
    static GameObject* raycast(Vec2 screen);
    // The object that took this pointer's press, while it is down.
    static GameObject* pressedObject(int pointerId);

    void onSceneLoaded(int buildIndex) override;
    void onShutdown() override { pointers_.clear(); }

private:
    struct Pointer {
        int id = 0;
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        bool down = false;
        Ref<GameObject> press;                 // took the down (or would take the click)
        Ref<GameObject> clickTarget;           // click handler found at down
        std::vector<Ref<GameObject>> hovered;  // the hovered target and its parents
    };
    static UiEvents* instance();
    Pointer& pointer(int id);
    Pointer* findPointer(int id);
    void down(Vec2 screen, int id);
    void move(Vec2 screen, int id);
    void up(Vec2 screen, int id);
    void updateHover(Pointer& p, GameObject* target);

    std::vector<Pointer> pointers_;
};

}  // namespace eng
