// Canvas scaling and RectTransform layout.
#include <gtest/gtest.h>

#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"

using namespace eng;

namespace {

// Checks that layout given in canvas units lands on the right screen pixels. A test starts a
// TestEngine, sets the backend's screen size where it matters, makes a canvas and places
// rectangles on it, then compares screenRect() with pixels worked out by hand through expectRect,
// whose label names the failing case. The expected numbers rest on a 1080 x 1920 reference screen
// and on y growing upwards, so a change to either invalidates the tables.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// The scale is min(width / 1080, height / 1920), so the whole reference layout still fits. For
// 1920 x 1080 the ratios are 1.78 and 0.5625 and the second wins; for 1080 x 2400 they are 1 and
// 1.25 and the first wins.
TEST(CanvasTest, ScaleFactorIsTheSmallerRatioToTheReference) {
    struct Case {
        Vec2 screen;
        float scale;
    } cases[] = {
        {Vec2(1080, 1920), 1.0f},       {Vec2(540, 960), 0.5f},
        {Vec2(1440, 2560), 1.3333333f}, {Vec2(1080, 2400), 1.0f},  // taller phone: width decides
        {Vec2(1920, 1080), 0.5625f},                               // landscape window: height decides
    };
    for (const auto& c : cases) {
        test::TestEngine t{false};
        t.backend().setScreenSize(c.screen);
        Canvas* canvas = uitest::makeCanvas();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // The static function must agree with what a live canvas reports for the same screen.
        EXPECT_NEAR(Canvas::scaleFor(c.screen), c.scale, 1e-5f);
        // The canvas covers the screen exactly.
        expectRect(RectTransform::of(canvas->gameObject()).screenRect(), Rect{0, 0, c.screen.x, c.screen.y},
                   "canvas");
    }
}

// The pivot lands on the anchor's pixel plus the anchored position times the scale. For the
// top-left corner case the anchor is (0, 960), the offset (20, -30) halves to (10, -15), and a 50
// x 30 box hanging from a pivot at (10, 945) starts at y 915. Where the anchors differ, the size
// is added to the span between them: 540 - 40 * 0.5 = 520 wide.
TEST(CanvasTest, RectanglesFollowAnchorsPivotAndSize) {
    test::TestEngine t{false};
    t.backend().setScreenSize(Vec2(540, 960));  // scale 0.5
    Canvas* canvas = uitest::makeCanvas();
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect screen;
    } cases[] = {
        {"centred", Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(200, 100), Rect{220, 455, 100, 50}},
        {"top-left corner", Vec2(0, 1), Vec2(0, 1), Vec2(0, 1), Vec2(20, -30), Vec2(100, 60),
         Rect{10, 915, 50, 30}},
        {"bottom-right, pivot centre", Vec2(1, 0), Vec2(1, 0), Vec2(0.5f), Vec2(-100, 100), Vec2(80, 80),
         Rect{470, 30, 40, 40}},
        {"stretched with margins", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(-40, -40),
         Rect{10, 10, 520, 940}},
        {"top bar", Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(0, 200), Rect{0, 860, 540, 100}},
    };
    for (const auto& c : cases) {
        auto* go = GameObject::create(c.what, &canvas->transform());
        auto& rt = RectTransform::of(*go);
        rt.setAnchors(c.anchorMin, c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setSizeDelta(c.size);
        rt.setAnchoredPosition(c.pos);
        expectRect(rt.screenRect(), c.screen, c.what);
        // Compared exactly: the position is read back in canvas units, without rounding picked up
        // from the scale.
        EXPECT_EQ(rt.anchoredPosition(), c.pos) << c.what;
    }
}

TEST(CanvasTest, AnchoredElementsKeepTheirPlaceWhenTheScreenChanges) {
    test::TestEngine t{false};
    Canvas* canvas = uitest::makeCanvas();
    auto* go = GameObject::create("coin counter", &canvas->transform());
    auto& rt = RectTransform::of(*go);
    rt.setAnchors(Vec2(0, 1), Vec2(0, 1));
    rt.setPivot(Vec2(0, 1));
    rt.setSizeDelta(Vec2(200, 80));
    rt.setAnchoredPosition(Vec2(40, -40));
    t.step();
    expectRect(rt.screenRect(), Rect{40, 1800, 200, 80}, "reference screen");
    t.backend().setScreenSize(Vec2(720, 1600));  // scale 0.6667 by width
    t.step();
    float s = 720.0f / 1080.0f;
    // The lower edge lies 40 + 80 = 120 units under the top of the screen, which is 80 px at this
    // scale, so y is 1520.
    expectRect(rt.screenRect(), Rect{40 * s, 1600 - 120 * s, 200 * s, 80 * s}, "smaller screen");
    EXPECT_EQ(rt.anchoredPosition(), Vec2(40, -40));
}

TEST(CanvasTest, MovingTheTransformDirectlyIsReadBackAsAnAnchoredPosition) {
    test::TestEngine t{false};
    Canvas* canvas = uitest::makeCanvas();
    auto* holder = uitest::makeRect(canvas, "holder", Vec2(0), Vec2(100, 100));
    auto* coin = uitest::makeRect(holder, "coin", Vec2(0), Vec2(50, 50));
    // A world position on a UI object is a screen point.
    coin->transform().setPosition(Vec3(600, 1000, 0));
    // The holder's centre is at (540, 960) and the scale is 1, so the offset is (600 - 540, 1000 -
    // 960).
    EXPECT_NEAR(coin->anchoredPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(coin->anchoredPosition().y, 40.0f, 1e-3f);
    // Reparenting with the world placement kept, then tweening the anchored position to 0.
    auto* target = uitest::makeRect(canvas, "target", Vec2(-300, 800), Vec2(64, 64));
    // The target's centre is at (240, 1760) while the coin stays at (600, 1000), so its offset
    // becomes (360, -760). Zeroing that offset must then put the coin on the target's centre.
    coin->transform().setParent(&target->transform(), true);
    EXPECT_NEAR(coin->anchoredPosition().x, 360.0f, 1e-3f);
    EXPECT_NEAR(coin->anchoredPosition().y, -760.0f, 1e-3f);
    coin->setAnchoredPosition(Vec2(0));
    EXPECT_NEAR(coin->screenRect().center().x, 240.0f, 1e-3f);
    EXPECT_NEAR(coin->screenRect().center().y, 1760.0f, 1e-3f);
}

TEST(CanvasTest, RotationAndScaleOfTheTransformShapeTheScreenCorners) {
    test::TestEngine t{false};
    Canvas* canvas = uitest::makeCanvas();
    auto* rt = uitest::makeRect(canvas, "arrow", Vec2(0), Vec2(100, 50));
    rt->transform().setLocalEulerAngles(Vec3(0, 0, 90));
    rt->transform().setLocalScale(Vec3(2, 2, 1));
    // The quarter turn makes 100 x 50 into 50 x 100 and the scale doubles it to 100 x 200 around
    // (540, 960).
    expectRect(rt->screenRect(), Rect{490, 860, 100, 200}, "turned a quarter and doubled");
    // Both points are 80 px from the centre. Upwards the half height is 100, so it hits; sideways
    // the half width is 50, so it misses. Without the rotation the two answers would swap.
    EXPECT_TRUE(rt->containsScreenPoint(Vec2(540, 1040)));
    EXPECT_FALSE(rt->containsScreenPoint(Vec2(620, 960)));
}

}  // namespace
