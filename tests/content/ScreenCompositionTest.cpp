// The screen as one: what the world draws and what the HUD and panels draw stay out of each
// other's way through a whole level played by the autopilot, the camera keeps a big hammer and
// a tall stack in view, goblins strike back, and the first seconds show the player what to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bot/Autopilot.h"
#include "carry/CarryScene.h"
#include "content/CameraFraming.h"
#include "content/JoystickView.h"
#include "content/MoveHint.h"
#include "content/PadView.h"
#include "core/PrefKeys.h"
#include "core/Services.h"
#include "goblins/EnemyAI.h"
#include "goblins/EnemyAnimator.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiScene.h"
#include "presentation/HudController.h"
#include "presentation/UiManager.h"
#include "tutorial/IndicatorPointer.h"
#include "tutorial/TutiralStateMachine.h"
#include "world/LevelProgress.h"

using namespace game;
using eng::Prefs;
using eng::Vec2;
using eng::Vec3;

namespace {

eng::Rect textRect(const eng::UiTextRun& run) {
    Vec2 mn(run.corners[0]), mx(run.corners[0]);
    for (const Vec2& p : run.corners) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return eng::Rect::fromMinMax(mn, mx);
}

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    const eng::Rect i = a.intersect(b);
    return i.width > 0.0f && i.height > 0.0f;
}

struct Screen : ::testing::Test, test::CarryScene {
    static UiManager& ui() { return UIService::Instance->uiManager.require(); }
    static eng::Camera& camera() { return *eng::Camera::main(); }
};

// Level 1 from a fresh start, looked at every tenth frame, on a 9:16 screen and a 9:21 one: no
// world label inside the HUD's band nor cut at the screen's edge, never two panels at once, and on
// the way the store, the "Level complete!" beat and the loading panel each came up.
struct WholeLevel : Screen, ::testing::WithParamInterface<float> {};

TEST_P(WholeLevel, NeverDrawsWorldTextUnderTheHudOrCutNorTwoPanelsAtOnce) {
    open();
    const Vec2 screen(1080.0f, 1080.0f * GetParam());
    t->backend().setScreenSize(screen);
    t->engine().addModule(std::make_unique<bot::Autopilot>());
    begin();
    eng::UiDrawList list;
    std::set<std::string> seen;
    int worldTexts = 0;
    const eng::Rect whole = eng::Rect::fromMinMax(Vec2(0.0f), screen);
    const int frames = static_cast<int>(110.0 / test::TestEngine::kDt);
    for (int f = 0; f < frames && !seen.count("panel:loading"); ++f) {
        t->step();
        if (f % 10 != 0) continue;
        eng::UiScene::build(list);
        int panels = 0;
        for (const eng::UiRegionRect& r : list.regions) {
            seen.insert(r.name);
            if (r.name.rfind("panel:", 0) == 0) ++panels;
        }
        ASSERT_LE(panels, 1) << "frame " << f;
        for (const eng::UiTextRun& run : list.texts) {
            if (!run.worldSpace) continue;
            ++worldTexts;
            const eng::Rect rect = textRect(run);
            ASSERT_EQ(rect.intersect(whole).width * rect.intersect(whole).height, rect.width * rect.height)
                << "'" << run.text << "' cut at the screen's edge at frame " << f;
            for (const eng::UiRegionRect& r : list.regions) {
                if (!r.keepsWorldTextOut) continue;
                ASSERT_FALSE(overlaps(rect, r.rect))
                    << "'" << run.text << "' under the " << r.name << " at frame " << f;
            }
        }
    }
    EXPECT_GT(worldTexts, 100) << "the signs were in view";
    for (const char* name : {"panel:start", "hud", "panel:store", "banner:complete", "panel:loading"})
        EXPECT_TRUE(seen.count(name)) << name << " never came up";
}

INSTANTIATE_TEST_SUITE_P(Screen, WholeLevel, ::testing::Values(16.0f / 9.0f, 21.0f / 9.0f));

// Every size and capacity upgrade bought and a full stack on the back: the camera has pulled back
// so the hammer's head spans at most 60 % of the width, and the player and the top of the stack
// are on screen, below the HUD. With no upgrade the camera stays where it was.
TEST_F(Screen, TheCameraKeepsABigHammerAndATallStackInView) {
    struct Case {
        int upgrades;
        int carried;
    } cases[] = {{0, 0}, {5, 14}};
    for (const Case& c : cases) {
        open();
        Prefs::setInt("Upgrade0", c.upgrades);
        Prefs::setInt("Upgrade2", c.upgrades);
        Prefs::setInt(PrefKeys::COLLECTEDGOBLIN, c.carried);
        Prefs::setInt("Reseted", 1);
        begin();
        ui().OnStartBtnClicked();
        t->run(4.0);
        ASSERT_EQ(test::stack().CurrentCollected()[0], c.carried);
        auto* framing = eng::findObjectOfType<content::CameraFraming>();
        ASSERT_NE(framing, nullptr);
        const float w = eng::Screen::width(), h = eng::Screen::height();
        if (c.upgrades == 0) {
            EXPECT_NEAR(framing->pullBack(), 1.0f, 1e-3f);
            continue;
        }
        EXPECT_GT(framing->pullBack(), 1.2f);
        // Every piece of the worn head, as drawn.
        float lo = 1e9f, hi = -1e9f;
        for (const eng::MeshRenderer* piece :
             framing->hammerHead->gameObject().getComponentsInChildren<eng::MeshRenderer>()) {
            const eng::Bounds b = piece->worldBounds();
            for (int k = 0; k < 8; ++k) {
                const Vec3 corner((k & 1) ? b.max.x : b.min.x, (k & 2) ? b.max.y : b.min.y,
                                  (k & 4) ? b.max.z : b.min.z);
                const float x = camera().worldToScreenPoint(corner).x;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
        ASSERT_LT(lo, hi) << "no piece of the hammer's head is drawn";
        EXPECT_LE((hi - lo) / w, 0.6f) << "the hammer spans " << hi - lo << " of " << w << " px";
        const float hudBottom = h * (1.0f - 230.0f / 1920.0f);
        const Vec3 feet = camera().worldToScreenPoint(test::playerPosition());
        EXPECT_GT(feet.y, 0.0f);
        EXPECT_LT(feet.y, hudBottom);
        float top = 0.0f;
        for (const auto& item : test::stack().CollectedObjs())
            if (item) top = std::max(top, item->transform().position().y);
        const Vec3 stackTop =
            camera().worldToScreenPoint(Vec3(test::playerPosition().x, top + 0.3f, test::playerPosition().z));
        EXPECT_LT(stackTop.y, hudBottom) << "the top of the stack is under the HUD";
    }
}

// Goblins in the close area swing; a strike within reach takes health off; away from them it
// refills; at zero the player is knocked back and stands for a moment, then walks and refills.
TEST_F(Screen, GoblinsStrikeBackAndAKnockDownCostsOnlyAMoment) {
    launch();
    ui().OnStartBtnClicked();
    t->step();
    HudController& health = *eng::findObjectOfType<HudController>();
    const content::Tuning tuning;
    // A goblin right in front of the player: it joins the close area and swings.
    const Vec3 at = test::playerPosition();
    EnemyStateMachine* goblin = test::spawnGoblin(at + Vec3(0, 0, 1.0f));
    t->step(3);
    ASSERT_TRUE(test::player().EnemyDistanceController().AreTheyClose());
    EXPECT_TRUE(goblin->gameObject().getComponent<EnemyAnimator>()->Animator()->getBool("Attack"));
    goblin->gameObject().getComponent<EnemyAI>()->AttackPhase();
    EXPECT_NEAR(health._health, 1.0f - tuning.combat.goblinDamage, 1e-5f);
    EXPECT_LT(ui()._healthBar->fillAmount(), 1.0f);

    // Out of combat it fills up again.
    goblin->gameObject().setActive(false);
    t->run(tuning.combat.refillDelay + 1.0 / tuning.combat.refillRate);
    EXPECT_EQ(health._health, 1.0f);
    EXPECT_FALSE(goblin->gameObject().getComponent<EnemyAnimator>()->Animator()->getBool("Attack"))
        << "a goblin that left the close area stops swinging";

    // At zero: thrown back, then standing while the stick is held, then walking again.
    const Vec3 before = test::playerPosition();
    EnemyAI::OnEnemyAttack.raise(1.0f);
    EXPECT_TRUE(health.KnockedDown());
    test::stick(Vec2(0.0f, 1.0f));
    t->run(0.5);
    const Vec3 down = test::playerPosition();
    EXPECT_NEAR(glm::length(down - before), tuning.combat.knockBack, 0.3f);
    EnemyAI::OnEnemyAttack.raise(0.5f);  // strikes miss while down
    t->run(0.4);
    EXPECT_NEAR(glm::length(test::playerPosition() - down), 0.0f, 1e-3f)
        << "stunned: the stick moves nothing";
    t->run(1.0);
    test::releaseStick();
    EXPECT_FALSE(health.KnockedDown());
    EXPECT_GT(test::playerPosition().z - down.z, 1.0f) << "up again, it walks";
    t->run(1.0 / tuning.combat.refillRate + 0.5);
    EXPECT_EQ(health._health, 1.0f) << "and nothing is lost";
}

// The first seconds: the hint shows once the round starts and goes at the first move; the
// tutorial's pointer shows the goblins from the first stage; a pad fills while it is stood on.
TEST_F(Screen, TheFirstSecondsShowWhereToGoAndWhereToStand) {
    launch();
    auto* view = eng::findObjectOfType<content::MoveHint>(true);
    ASSERT_NE(view, nullptr);
    eng::GameObject* hint = view->hint.get();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->activeSelf()) << "not under the start panel";
    ui().OnStartBtnClicked();
    t->step(2);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(GameFlowService::Instance->tutiralStateMachine->indicatorPointer->gameObject().activeSelf())
        << "the pointer shows the goblins from the first stage";
    test::stick(Vec2(0.0f, 1.0f));
    t->step(2);
    test::releaseStick();
    EXPECT_FALSE(hint->activeSelf());

    auto* pad = t->world().findObject("SellArea")->getComponent<content::PadView>();
    ASSERT_NE(pad, nullptr);
    walkInto("SellArea");
    t->run(0.2);
    EXPECT_GT(pad->amount(), 0.0f);
    EXPECT_LT(pad->amount(), 1.0f);
    t->run(0.5);
    EXPECT_EQ(pad->amount(), 1.0f);
    walkAway();
    t->run(0.7);
    EXPECT_EQ(pad->amount(), 0.0f);
}

// The store panel draws over the floating joystick (a drag that starts beside the rows shows the
// ring under the cards, not across them).
TEST_F(Screen, TheStoreDrawsOverTheJoystick) {
    launch();
    auto* stick = eng::findObjectOfType<content::JoystickView>(true);
    ASSERT_NE(stick, nullptr);
    eng::Transform& store = ui()._store->transform();
    ASSERT_EQ(stick->base->transform().parent(), store.parent());
    EXPECT_GT(store.siblingIndex(), stick->base->transform().siblingIndex());
    EXPECT_GT(store.siblingIndex(), stick->knob->transform().siblingIndex());
}

}  // namespace
