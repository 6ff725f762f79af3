// The area's anchors: the first area hands them over when it is made, later areas when the
// player enters a reset area.
#include <gtest/gtest.h>

#include "carry/CarryScene.h"
#include "carry/Stacker.h"
#include "content/Templates.h"
#include "player/TriggerPlayer.h"
#include "world/TargetsHolder.h"

using namespace game;
using eng::GameObject;

namespace {

void expectHandedOver(const TargetsHolder& h) {
    StackController& s = test::stack();
    Juicmaker& j = test::juice();
    ASSERT_EQ(s.TargetTransform().size(), 2u);
    EXPECT_EQ(s.TargetTransform()[0].get(), h._target[0].get());  // the juice maker's intake
    EXPECT_EQ(s.TargetTransform()[1].get(), h._target[1].get());  // the sell point
    EXPECT_EQ(s.CollectArea(), h._collectArea.get());
    EXPECT_EQ(j.HammerJuiceMaker(), h.JuiceMakerHammer.get());
    EXPECT_EQ(j._placeOfGeneration.get(), h._PlaceOfGeneration.get());
    ASSERT_EQ(j._place.size(), 3u);
    ASSERT_EQ(j.Stacker()->Place().size(), 3u);
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(j._place[c].get(), h._stackPlace[c].get());
        EXPECT_EQ(j.Stacker()->Place()[c].get(), h._stackPlace[c].get());
    }
}

TEST(TargetsHolder, TheFirstAreaHandsItsAnchorsOverAtOnceLaterOnesOnAReset) {
    test::CarryScene scene;
    scene.launch();
    TargetsHolder* first = eng::findObjectOfType<TargetsHolder>();
    ASSERT_NE(first, nullptr);
    expectHandedOver(*first);
    EXPECT_EQ(test::juice().TextOnJuiceMaker(), first->_JuiceNymbers.get());
    EXPECT_TRUE(TargetsHolder::_IsPropertySeted);

    GameObject* next = eng::instantiate(content::areaPrefab());
    next->transform().setPosition(eng::Vec3(0, 0, 200));
    scene.t->step();
    auto* second = next->getComponent<TargetsHolder>();
    expectHandedOver(*first);  // made, but the player has not entered its reset area yet
    TriggerPlayer::OnResetTrigger.raise(nullptr);
    expectHandedOver(*second);  // every holder hands over, the newest last
}

}  // namespace
