// A component's links: checked once in start, the first missing one named, the component idle.
#include <gtest/gtest.h>

#include "core/Links.h"
#include "player/Booster.h"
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

TEST(Links, AllPresentPassesQuietly) {
    EXPECT_EQ(game::Links::firstMissing({{"a", true}, {"b", true}}), nullptr);
    EXPECT_STREQ(game::Links::firstMissing({{"a", true}, {"b", false}, {"c", false}}), "b");
}

}  // namespace
