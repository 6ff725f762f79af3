// Finding components by type: by their own class, a base class, or an interface beside
// Component, the same answers asked again (from the learnt table) and across a reset.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/StaticReset.h"
#include "platform/scene/World.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Looks components up by type on a small hierarchy: Round and Square derive from Shape, and
// RoundListener adds the Listener interface to Round. One test repeats the same single-object
// queries three times, with StaticReset::resetAll() before the last pass, so the answers must not
// depend on what earlier queries left behind. The other searches down and up a tree of four
// objects, one of them switched off.
class Shape : public Component {};
class Round : public Shape {};
class Square final : public Shape {};
// Not derived from Component, so a lookup has to cross from the Component side of a RoundListener
// to this one.
class Listener {
public:
    virtual ~Listener() = default;
    int heard = 0;
};
class RoundListener final : public Round, public Listener {};

class ComponentLookup : public ::testing::Test {
protected:
    test::TestEngine t{false};
};

TEST_F(ComponentLookup, FindsByClassBaseAndInterfaceTheSameEveryTime) {
    t.start();
    GameObject* go = GameObject::create("go");
    auto* square = go->addComponent<Square>();
    auto* both = go->addComponent<RoundListener>();
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 2) StaticReset::resetAll();  // what was learnt is learnt again
        EXPECT_EQ(go->getComponent<Transform>(), &go->transform());
        // Both components are Shapes; the single lookup gives the one added first.
        EXPECT_EQ(go->getComponent<Shape>(), square);
        EXPECT_EQ(go->getComponent<Square>(), square);
        EXPECT_EQ(go->getComponent<Round>(), both);
        // The cast moves the pointer to the Listener part of the object, so the lookup must return
        // that adjusted address.
        EXPECT_EQ(go->getComponent<Listener>(), static_cast<Listener*>(both));
        EXPECT_EQ(go->getComponents<Shape>(), (std::vector<Shape*>{square, both}));
        EXPECT_EQ(go->getComponents<Component>().size(), 3u);  // the transform too
        EXPECT_EQ(square->as<Round>(), nullptr);
        EXPECT_EQ(square->as<Listener>(), nullptr);
    }
}

TEST_F(ComponentLookup, ChildrenIntoTheCallersListInOrderAndByActivity) {
    t.start();
    GameObject* root = GameObject::create("root");
    GameObject* a = GameObject::create("a", &root->transform());
    GameObject* b = GameObject::create("b", &a->transform());
    GameObject* c = GameObject::create("c", &root->transform());
    auto* r0 = root->addComponent<Round>();
    auto* sb = b->addComponent<Square>();
    auto* rc = c->addComponent<RoundListener>();
    a->setActive(false);

    // Five stale entries: the call must replace the contents, not append, so the size drops from 5
    // to 2.
    std::vector<Shape*> found = {nullptr, nullptr, nullptr, nullptr, nullptr};
    root->getComponentsInChildren(found);
    // Switching a off also takes out b below it, so sb is missing.
    EXPECT_EQ(found, (std::vector<Shape*>{r0, rc}));
    root->getComponentsInChildren(found, /*includeInactive=*/true);
    EXPECT_EQ(found, (std::vector<Shape*>{r0, sb, rc}));
    EXPECT_EQ(root->getComponentsInChildren<Listener>(), (std::vector<Listener*>{rc}));
    EXPECT_EQ(root->getComponentInChildren<Square>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Square>(true), sb);
    // The climb passes a, which has no Round, and reaches root.
    EXPECT_EQ(b->getComponentInParent<Round>(), r0);
    EXPECT_EQ(World::current().findObjectOfType<Listener>(), static_cast<Listener*>(rc));
}

}  // namespace
