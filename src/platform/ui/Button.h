#pragma once
// Button: a clickable element. Clicks fire when a pointer goes down and comes up on it while
// it is interactable (its own flag and every CanvasGroup above it). The target graphic (the
// Image on the same object unless set) is tinted for normal, hover, pressed and disabled.
#include <functional>
#include <string>

#include "platform/base/Math.h"
#include "platform/events/Channel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace eng {

struct ButtonColors {
    Vec4 normal{1.0f};
    Vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool v);
    // Own flag and every CanvasGroup above (up to one that ignores its parents).
    bool isInteractable() const;

    // Raised on every click; join with (owner, operation name, callback).
    Channel<>& onClick() { return onClick_; }
    // Shorthand for a callback that lives as long as the button.
    void addListener(std::function<void()> fn) {
        onClick_.join(nullptr, "listener", [f = std::move(fn)] { f(); });
    }
    // Clicks from code (the autopilot, key bindings): raises onClick when interactable.
    bool click();

    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { target_ = g; }
    ButtonColors& colors() { return colors_; }

    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;
    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;
    void onEnable() override { refreshTint(); }
    void onDisable() override;
    void lateUpdate() override { refreshTint(); }

    void refreshTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    Channel<> onClick_;
    Ref<Graphic> target_;
    ButtonColors colors_;
};

}  // namespace eng
