#include "content/Tutorial.h"

#include "content/UiKit.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/IndicatorPointer.h"
#include "tutorial/TutiralStateMachine.h"
#include "tutorial/TutorialController.h"

namespace content {
using eng::GameObject;
using eng::Vec2;

game::TutiralStateMachine* buildTutorial(eng::Transform& canvas, eng::RectTransform* hudBand) {
    GameObject* go = GameObject::create("Tutorial");
    auto* machine = go->addComponent<game::TutiralStateMachine>();
    go->addComponent<game::TutorialController>();

    // The pointer sits at a screen point (its position is set in pixels every frame), pivoted at
    // its centre so that the arrow under it is drawn there and turns about its middle; the arrow
    // points along +x, the way the pointer turns it.
    GameObject* pointer = ui::node(canvas, "TutorialPointer", Vec2(0.0f), Vec2(0.0f), Vec2(150.0f));
    eng::RectTransform::of(*pointer).setPivot(Vec2(0.5f));
    auto* indicator = pointer->addComponent<game::IndicatorPointer>();
    indicator->_hudBand = hudBand;
    eng::Image* arrow = ui::image(pointer->transform(), "Arrow", Vec2(0.5f), Vec2(0.0f), Vec2(150.0f),
                                  "arrow", ui::rgba(255, 200, 30));
    indicator->pointerRectTransform = &eng::RectTransform::of(arrow->gameObject());
    arrow->gameObject().setActive(false);
    pointer->setActive(false);
    machine->indicatorPointer = indicator;
    return machine;
}

}  // namespace content
