// The juice maker on the real scene: bottles made from delivered goblins, the rebuild after a
// restart, the hammer, the count label and the hand-over to the stack.
#include <gtest/gtest.h>

#include "carry/CarryScene.h"
#include "carry/Stacker.h"
#include "content/Look.h"
#include "core/CollectibleStruct.h"
#include "core/PrefKeys.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/RecordFile.h"
#include "platform/ui/WorldText.h"
#include "support/SaveFiles.h"

using namespace game;
using eng::GameObject;
using eng::Vec3;
using eng::Vec4;

namespace {

Vec4 juiceColor(const GameObject& bottle) {
    return bottle.getComponent<eng::MeshRenderer>()->effectiveColor(BottleLevel::kJuiceMaterial);
}
Vec4 levelColor(int level) {
    return content::look::palette()[static_cast<std::size_t>(level - 1)];
}
std::string label() {
    return test::juice().TextOnJuiceMaker()->text();
}
float hammerY() {
    return test::juice().HammerJuiceMaker()->transform().position().y;
}

struct JuiceMaker : ::testing::Test, test::CarryScene {
    // Saved bottles with these levels, the first `carried` of them on the player's stack and the
    // rest waiting at the juice maker.
    void savedBottles(const std::vector<int>& levels, int carried) {
        open();
        CollectibleStruct rec;
        for (std::size_t k = 0; k < levels.size(); ++k)
            rec.ColorViaLvl[static_cast<int>(k)] = levels[k];
        eng::SavedFiles::writeRecord("Bottle", rec);
        eng::Prefs::setInt(PrefKeys::COLLECTEDJUICE, carried);
        eng::Prefs::setInt(PrefKeys::GENERATEDJUICE, static_cast<int>(levels.size()) - carried);
        begin();
    }
};

TEST_F(JuiceMaker, ARestartPutsTheSavedBottlesOnTheirPlacesAtOnceAndTheHammerBobsForASecond) {
    savedBottles({1, 3, 2, 1}, 0);
    Juicmaker& j = test::juice();
    EXPECT_EQ(j.J(), 4);
    EXPECT_EQ(label(), "4");
    ASSERT_EQ(j.SpawnedObj.size(), 4u);
    // Columns in turn, the fourth one a bottle spacing above the first; each with its colour on
    // the juice only.
    const auto& places = j.Stacker()->Place();
    const float dv = test::stack().DistanceBetweenVerticalCollectibles()[1];
    const Vec3 expected[4] = {places[0]->position(), places[1]->position(), places[2]->position(),
                              places[0]->position() + Vec3(0, dv, 0)};
    const int levels[4] = {1, 3, 2, 1};
    for (std::size_t k = 0; k < 4; ++k) {
        const GameObject& b = *j.SpawnedObj[k].get();
        EXPECT_EQ(b.transform().position(), expected[k]) << k;
        EXPECT_EQ(test::levelOf(b), levels[k]);
        EXPECT_EQ(juiceColor(b), levelColor(levels[k]));
        const auto* r = b.getComponent<eng::MeshRenderer>();
        EXPECT_EQ(r->effectiveColor(0), r->material(0)->color());
        EXPECT_EQ(r->effectiveColor(1), r->material(1)->color());
    }
    const float rest = j._startY;
    t->run(0.2);
    EXPECT_GT(hammerY(), rest + 0.05f);  // bobbing
    t->run(1.5);
    EXPECT_FLOAT_EQ(hammerY(), rest);  // a second without a new bottle: back at rest
    EXPECT_FALSE(j._isRunnnig);
}

TEST_F(JuiceMaker, TwoGoblinsMakeTwoBottlesOfTheirLevelsThatGlideToTheirPlaces) {
    launch();
    carry({1, 3});
    t->run(0.5);
    walkInto("SellArea");
    std::vector<std::string> shown;
    for (int f = 0; f < 40; ++f) {
        if (shown.empty() || shown.back() != label()) shown.push_back(label());
        t->step();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2"}));
    Juicmaker& j = test::juice();
    // Each bottle starts at the generation point and glides to its place.
    EXPECT_NE(j.SpawnedObj[1]->transform().position(), j.Stacker()->Place()[1]->position());
    t->run(0.5);
    ASSERT_EQ(j.SpawnedObj.size(), 2u);
    std::vector<int> made;
    for (auto& b : j.SpawnedObj) {
        made.push_back(test::levelOf(*b.get()));
        EXPECT_EQ(juiceColor(*b.get()), levelColor(made.back()));
    }
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<int>{1, 3}));
    EXPECT_EQ(j.SpawnedObj[0]->transform().position(), j.Stacker()->Place()[0]->position());
    EXPECT_EQ(j.SpawnedObj[1]->transform().position(), j.Stacker()->Place()[1]->position());
    EXPECT_EQ(test::pref(PrefKeys::GENERATEDJUICE), 2);
    auto saved = test::savedRecord<CollectibleStruct>("Bottle");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ColorViaLvl.size(), 2u);
}

TEST_F(JuiceMaker, TheHandOverFillsTheStackOnePerFrameTopFirst) {
    savedBottles({2, 2, 1, 1, 3, 3, 1, 2}, 2);  // 2 carried, 6 waiting
    test::stack().MaxCollected(5);
    Juicmaker& j = test::juice();
    ASSERT_EQ(j.J(), 6);
    std::vector<GameObject*> top;
    for (int k = 5; k >= 3; --k)
        top.push_back(j.SpawnedObj[static_cast<std::size_t>(k)].get());
    walkInto("JuiceArea");
    std::vector<int> carried{test::stack().CurrentCollected()[1]};
    for (int f = 0; f < 4; ++f) {
        t->step();
        carried.push_back(test::stack().CurrentCollected()[1]);
    }
    EXPECT_EQ(carried, (std::vector<int>{3, 4, 5, 5, 5}));
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(test::stack().CollectedObjs()[2 + k].get(), top[k]) << "top first";
    EXPECT_EQ(j.J(), 3);
    EXPECT_EQ(label(), "3");
    EXPECT_EQ(test::pref(PrefKeys::GENERATEDJUICE), 3);
    EXPECT_EQ(test::pref(PrefKeys::COLLECTEDJUICE), 5);
}

TEST_F(JuiceMaker, NothingIsHandedOverToAPlayerCarryingGoblinsOrWhoLeaves) {
    savedBottles({1, 2, 3}, 0);
    carry({2});
    walkInto("JuiceArea");
    t->run(0.5);
    EXPECT_EQ(test::juice().J(), 3);
    EXPECT_EQ(test::stack().CurrentCollected(), (std::array<int, 2>{1, 0}));

    // Leaving after the first bottle: the rest stay.
    walkInto("SellArea");
    t->run(1.0);
    walkAway();
    ASSERT_EQ(test::juice().J(), 4);
    walkInto("JuiceArea");  // the top bottle comes in this frame
    walkAway();
    t->run(0.5);
    EXPECT_EQ(test::stack().CurrentCollected()[1], 1);
    EXPECT_EQ(test::juice().J(), 3);
    EXPECT_EQ(label(), "3");
}

}  // namespace
