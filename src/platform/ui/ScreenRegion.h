#pragma once
// ScreenRegion: a named part of the screen, the rectangle of the RectTransform it sits on. While
// it is active, the UI pass lists it in the frame's UiDrawList (and so in a screenshot's text
// list), and one that keeps world text out hides the world labels that would reach into it: a
// label fades out over `fadeMargin` reference units as it nears the region and is not drawn once
// any part of it is inside. A HUD band uses it so signs in the world never show through its bars.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentList.h"

namespace eng {

class ScreenRegion : public Component {
public:
    ScreenRegion();

    const std::string& regionName() const { return name_; }
    void setRegionName(std::string n) { name_ = std::move(n); }
    bool keepsWorldTextOut() const { return keepsWorldTextOut_; }
    void setKeepsWorldTextOut(bool on) { keepsWorldTextOut_ = on; }
    float fadeMargin() const { return fadeMargin_; }
    void setFadeMargin(float units) { fadeMargin_ = units > 0.0f ? units : 0.0f; }

    static ComponentList& enabledRegions();

private:
    std::string name_;
    bool keepsWorldTextOut_ = false;
    float fadeMargin_ = 60.0f;
};

}  // namespace eng
