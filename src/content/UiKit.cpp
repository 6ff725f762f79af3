/*
 * Builds screen UI objects under a given parent. Both image and label start from node, which
 * places the rectangle, then add their component and set it up; fill stretches over the parent
 * instead and takes no size.
 */
#include "content/UiKit.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/RectTransform.h"

namespace content::ui {
using eng::GameObject;
using eng::RectTransform;
using eng::Vec2;

GameObject* node(eng::Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::create(name, &parent);
    RectTransform& rt = RectTransform::of(*go);
    rt.setAnchors(anchor, anchor);
    // With the pivot on the anchor, position is the offset between the same point of both
    // rectangles: anchor (1, 0) with position (-20, 0) leaves the right edge 20 units inside the
    // parent's.
    rt.setPivot(anchor);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(position);
    return go;
}

GameObject* fill(eng::Transform& parent, const char* name) {
    GameObject* go = GameObject::create(name, &parent);
    RectTransform::of(*go).stretchToParent();
    return go;
}

eng::Image* image(eng::Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                  const char* sprite, eng::Vec4 color, bool raycast) {
    GameObject* go = node(parent, name, anchor, position, size);
    auto* img = go->addComponent<eng::Image>();
    // A null sprite is allowed and leaves an image with only its colour; the check also keeps null
    // out of the string_view below, which must not be built from it.
    if (sprite) {
        img->setSprite(eng::ProceduralSprites::builtin(sprite));
        // Compared as string_view because == on two char pointers would compare addresses, not
        // text.
        if (std::string_view(sprite) == "roundedRect") img->setSliced(true);
    }
    img->setColor(color);
    img->setRaycastTarget(raycast);
    return img;
}

eng::Text* label(eng::Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                 const std::string& text, float fontSize, eng::Vec4 color, eng::TextAlignment align,
                 bool outline) {
    GameObject* go = node(parent, name, anchor, position, size);
    auto* t = go->addComponent<eng::Text>();
    t->setText(text);
    t->setFontSize(fontSize);
    t->setColor(color);
    t->setAlignment(align);
    if (outline) t->setOutline(true, eng::Vec4(0.1f, 0.08f, 0.12f, 0.85f), 3.0f);
    return t;
}

}  // namespace content::ui
