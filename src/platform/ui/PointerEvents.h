#pragma once
// Pointer notifications for UI components. A component implements the interfaces it cares
// about; UiEvents finds the topmost raycast target under the pointer and hands each event to
// the nearest object, from that target up through its parents, with an enabled component
// implementing the matching interface.
#include "platform/base/Math.h"

namespace eng {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};            // screen pixels, origin bottom-left
    Vec2 pressPosition{0.0f};       // where this pointer went down
    Vec2 delta{0.0f};               // movement since the previous event of this pointer
    GameObject* target = nullptr;   // the raycast target under the pointer (may be null)
    GameObject* pressed = nullptr;  // the object that took the press, if any
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& e) = 0;
};

// Down and up both on this object (or its children).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& e) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(const PointerEventData& e) = 0;
};

}  // namespace eng
