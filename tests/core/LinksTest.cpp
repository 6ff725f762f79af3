// A component's links: checked once in start, the first missing one named, the component idle.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Links.h"
#include "goblins/CollectobleRemoverId.h"
#include "goblins/EnemyStateMachine.h"
#include "goblins/TriggerCloseArea.h"
#include "player/Booster.h"
#include "player/JoyStickReader.h"
#include "store/SkinShop.h"
#include "support/TestEngine.h"

namespace {

TEST(Links, TheFirstMissingLinkIsNamedAndTheComponentStaysIdle) {
    test::TestEngine t{false};
    t.start();
    auto* booster = game::GameObject::create("Booster")->addComponent<game::Booster>();
    eng::LogCapture logs;
    t.step();
    EXPECT_EQ(logs.count("Booster on 'Booster' has no _barImage; it stays idle"), 1);
    EXPECT_FALSE(booster->enabled());
    t.step(3);
    EXPECT_EQ(logs.count("has no _barImage"), 1);  // once, not every frame
}

// Links that used to be dereferenced at each use, each hook throwing when absent: on a scene
// without them each component says once which one it lacks, and does nothing.
TEST(Links, ComponentsWithoutTheirServicesSayWhichOneOnceAndStayIdle) {
    struct Case {
        const char* type;
        std::function<eng::Component*(game::GameObject*)> make;
        std::string line;
    };
    const Case cases[] = {
        {"EnemyStateMachine", [](game::GameObject* g) { return g->addComponent<game::EnemyStateMachine>(); },
         "EnemyStateMachine on 'x' has no GameFlowService; it stays idle"},
        {"JoyStickReader", [](game::GameObject* g) { return g->addComponent<game::JoyStickReader>(); },
         "JoyStickReader on 'x' has no PlayerService; it stays idle"},
        {"TriggerCloseArea", [](game::GameObject* g) { return g->addComponent<game::TriggerCloseArea>(); },
         "TriggerCloseArea on 'x' has no enemyDistanceController; it stays idle"},
        {"CollectobleRemoverId",
         [](game::GameObject* g) { return g->addComponent<game::CollectobleRemoverId>(); },
         "CollectobleRemoverId on 'x' has no _enemyStateMachine; it stays idle"},
        {"SkinShop", [](game::GameObject* g) { return g->addComponent<game::SkinShop>(); },
         "SkinShop on 'x' has no store; it stays idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        test::TestEngine t{false};
        t.start();
        eng::LogCapture logs;
        eng::Component* component = c.make(game::GameObject::create("x"));
        t.step(3);
        EXPECT_EQ(logs.count(c.line), 1);
        EXPECT_EQ(logs.count("exception"), 0);
        EXPECT_FALSE(component->enabled());
    }
}

TEST(Links, AllPresentPassesQuietly) {
    EXPECT_EQ(game::Links::firstMissing({{"a", true}, {"b", true}}), nullptr);
    EXPECT_STREQ(game::Links::firstMissing({{"a", true}, {"b", false}, {"c", false}}), "b");
}

}  // namespace
