#pragma once
// Binds the pointer notifications of its object's collider to scene event lists: each
// notification invokes the list of the same name.
#include "core/SceneEventList.h"

namespace game {

class ClickHandler : public Component {
public:
    SceneEventList onMouseUpAsButton, onMouseDown, onMouseUp, onMouseEnter, onMouseOver, onMouseDrag,
        onMouseExit;

    void onEnable() override;

    void onColliderMouseUpAsButton() override { onMouseUpAsButton.Invoke(); }
    void onColliderMouseDown() override { onMouseDown.Invoke(); }
    void onColliderMouseUp() override { onMouseUp.Invoke(); }
    void onColliderMouseEnter() override { onMouseEnter.Invoke(); }
    void onColliderMouseOver() override { onMouseOver.Invoke(); }
    void onColliderMouseDrag() override { onMouseDrag.Invoke(); }
    void onColliderMouseExit() override { onMouseExit.Invoke(); }
};

}  // namespace game
