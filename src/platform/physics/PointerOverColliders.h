#pragma once
// PointerOverColliders: mouse-style notifications for 3D colliders under the pointer. Once per
// frame, at step 2 right after the input system has applied the frame's events, it casts a ray
// from the main camera (the one that draws) through the pointer and takes the nearest collider
// hit. The components of that collider's object hear the Component hooks onColliderMouseEnter,
// onColliderMouseOver (every frame while over), onColliderMouseExit, onColliderMouseDown,
// onColliderMouseUp, onColliderMouseUpAsButton (released over the object it was pressed on) and
// onColliderMouseDrag (every frame while held after a press on it). docs/physics.md has the
// rules.
//
// It costs nothing until a component asks for it (listen), and casts no ray while no listener
// is alive, enabled and active.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Ref.h"

namespace eng {

class Component;
class GameObject;
class InputSystem;
struct PointerEvent;

class PointerOverColliders final : public EngineModule {
public:
    PointerOverColliders();
    ~PointerOverColliders() override;
    PointerOverColliders(const PointerOverColliders&) = delete;
    PointerOverColliders& operator=(const PointerOverColliders&) = delete;

    // A component that wants the notifications (for itself or for its object) calls this from
    // onEnable; calling it again changes nothing. Makes the module on first use.
    static void listen(Component& listener);
    // The running engine's module if one was made.
    static PointerOverColliders* current();

    // Whether trigger colliders take (and block) the ray. On by default, like common engines.
    bool queriesHitTriggers() const { return hitTriggers_; }
    void setQueriesHitTriggers(bool value) { hitTriggers_ = value; }
    // Layers the ray sees; by default every layer but "Ignore Raycast".
    LayerMask layerMask() const { return mask_; }
    void setLayerMask(LayerMask mask) { mask_ = mask; }

    // What the last pass found: the object under the pointer and the object pressed.
    GameObject* hovered() const { return hovered_.get(); }
    GameObject* pressed() const { return pressed_.get(); }
    // Rays cast so far (tests use it to see that nothing runs without listeners).
    std::int64_t raysCast() const { return raysCast_; }

    void onInput() override;
    void onShutdown() override;

private:
    // Where the pointer is this frame and what its button did.
    struct Pointer {
        bool present = false;
        Vec2 position{0.0f};
        bool wentDown = false;
        bool wentUp = false;
        bool held = false;
        bool pressTakenByUi = false;  // the press began over UI: the world does not see it
    };

    bool anyListener();
    Pointer readPointer(const InputSystem& input) const;
    GameObject* objectUnder(Vec2 screen);
    void handlePress(const Pointer& p, GameObject* hit);
    void onPointerEvent(const PointerEvent& e);
    template <class F>
    void deliver(GameObject* target, const char* hook, F&& call);

    // Owns the input hook's subscription, so it dies with the module.
    Trackable hookOwner_;
    std::vector<Ref<Component>> listeners_;
    Ref<GameObject> hovered_;
    Ref<GameObject> pressed_;
    bool hitTriggers_ = true;
    LayerMask mask_ = LayerMask::defaultRaycastLayers();
    bool pointerSeen_ = false;  // any pointer event since the module began
    bool lastWasMouse_ = true;  // the latest pointer event came from the mouse
    std::int64_t raysCast_ = 0;
    std::vector<Ref<Component>> scratch_;
};

}  // namespace eng
