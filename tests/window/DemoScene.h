#pragma once
// A small scene that uses every kind of thing the renderer draws: a ground, lit shapes of
// several colours, a character with a blob shadow, a glass (transparent) object, a looping
// particle fountain, a screen canvas with a label and a button, a world label, and an onGui
// overlay line. The window tests and the look-and-feel checks draw it.
#include "platform/base/Math.h"

namespace eng {
class Camera;
class MeshRenderer;
class Text;
}  // namespace eng

namespace wintest {

struct DemoScene {
    eng::Camera* camera = nullptr;
    eng::MeshRenderer* redBall = nullptr;
    eng::MeshRenderer* character = nullptr;
    eng::Text* label = nullptr;
    eng::Text* buttonCaption = nullptr;
    eng::Vec3 groundProbe{0.0f};  // a ground point away from every object and shadow
};

// Builds it into the running engine's world.
DemoScene buildDemoScene();

}  // namespace wintest
