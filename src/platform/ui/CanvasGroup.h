#pragma once
// CanvasGroup: fades and gates a whole subtree. Its alpha multiplies every graphic below it;
// interactable false makes the buttons below inert; blocksRaycasts false lets pointers pass
// through to whatever lies underneath. Groups nest (alphas multiply) unless ignoreParentGroups.
#include "platform/scene/Component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace eng
