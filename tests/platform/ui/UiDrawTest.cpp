// What the UI pass hands the GL backend: images, fills, texts, order, alpha, world labels.
#include <gtest/gtest.h>

#include <map>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/ScreenRegion.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiScene.h"
#include "platform/ui/WorldText.h"

using namespace eng;

namespace {

// The world labels drawn, by text, with their alpha.
std::map<std::string, float> worldAlphas(const UiDrawList& d) {
    std::map<std::string, float> alpha;
    for (const UiTextRun& run : d.texts)
        if (run.worldSpace) alpha[run.text] = run.color.w;
    return alpha;
}

class UiDrawTest : public ::testing::Test {
protected:
    void SetUp() override { canvas = uitest::makeCanvas(); }
    const UiDrawList& draw() {
        UiScene::build(list);
        return list;
    }
    UiQuad quad(ImageFill fill, float amount, int origin = 0) {
        UiQuad q;
        q.corners[0] = Vec2(0, 0);
        q.corners[1] = Vec2(100, 0);
        q.corners[2] = Vec2(100, 100);
        q.corners[3] = Vec2(0, 100);
        q.fill = fill;
        q.fillAmount = amount;
        q.fillOrigin = origin;
        return q;
    }
    test::TestEngine t{false};
    Canvas* canvas = nullptr;
    UiDrawList list;
};

TEST_F(UiDrawTest, FillAmountIsKeptWithinZeroAndOne) {
    Image* bar = uitest::makeImage(canvas, "health", Vec2(0), Vec2(300, 40));
    bar->setFillMethod(ImageFill::Horizontal);
    struct Case {
        float in, out;
    } cases[] = {{0.4f, 0.4f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        bar->setFillAmount(c.in);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.out) << c.in;
    }
}

TEST_F(UiDrawTest, FillsCutTheQuadIntoTheShownPart) {
    struct Case {
        ImageFill fill;
        float amount;
        int origin;
        float area;
    } cases[] = {
        {ImageFill::None, 0.3f, 0, 10000.0f},  // no fill method: the amount does nothing
        {ImageFill::Horizontal, 0.5f, 0, 5000.0f},  {ImageFill::Vertical, 0.25f, 1, 2500.0f},
        {ImageFill::Radial360, 0.25f, 0, 2500.0f},  {ImageFill::Radial360, 0.5f, 2, 5000.0f},
        {ImageFill::Radial360, 0.125f, 1, 1250.0f},  // the fill follows the angle, not the area
        {ImageFill::Radial360, 1.0f, 0, 10000.0f},  {ImageFill::Horizontal, 0.0f, 0, 0.0f},
    };
    for (const auto& c : cases) {
        UiMesh m;
        UiGeometry::appendQuad(quad(c.fill, c.amount, c.origin), m);
        EXPECT_NEAR(UiGeometry::area(m), c.area, 1.0f) << static_cast<int>(c.fill) << " " << c.amount;
    }
    // A left-origin horizontal fill keeps the left part, with the matching uvs.
    UiMesh m;
    UiGeometry::appendQuad(quad(ImageFill::Horizontal, 0.5f), m);
    for (const UiVertex& v : m.vertices) {
        EXPECT_LE(v.position.x, 50.0f);
        EXPECT_NEAR(v.uv.x * 100.0f, v.position.x, 1e-3f);
    }
}

TEST_F(UiDrawTest, SlicedQuadsKeepTheirCornersAtPixelSize) {
    UiQuad q = quad(ImageFill::None, 1.0f);
    q.corners[1].x = q.corners[2].x = 400.0f;
    q.border = Vec4(16.0f);
    q.borderUv = Vec4(0.25f);
    UiMesh m;
    UiGeometry::appendQuad(q, m);
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(UiGeometry::area(m), 40000.0f, 1.0f);
    bool sawCornerEdge = false;
    for (const UiVertex& v : m.vertices)
        if (std::abs(v.position.x - 384.0f) < 1e-3f && std::abs(v.uv.x - 0.75f) < 1e-5f) sawCornerEdge = true;
    EXPECT_TRUE(sawCornerEdge);
}

TEST_F(UiDrawTest, ItemsComeInHierarchyOrderWithGroupAlphaAndTintApplied) {
    auto* builtinCoin = ProceduralSprites::builtin("coin").get();
    ASSERT_NE(builtinCoin, nullptr);
    Image* panel = uitest::makeImage(canvas, "panel", Vec2(0), Vec2(600, 400));
    panel->setColor(Vec4(0.2f, 0.2f, 0.2f, 0.8f));
    panel->gameObject().addComponent<CanvasGroup>()->setAlpha(0.5f);
    Image* icon = uitest::makeImage(panel, "icon", Vec2(-200, 0), Vec2(64, 64));
    icon->setSprite(ProceduralSprites::builtin("coin"));
    auto* label =
        uitest::makeRect(panel, "label", Vec2(50, 0), Vec2(300, 80))->gameObject().addComponent<Text>();
    label->setText("120x");
    label->setFontSize(48.0f);
    Image* buy = uitest::makeImage(canvas, "buy", Vec2(0, -400), Vec2(200, 100));
    buy->gameObject().addComponent<Button>()->setInteractable(false);
    t.step();  // buttons refresh their tint in LateUpdate

    const UiDrawList& d = draw();
    ASSERT_EQ(d.items.size(), 4u);
    EXPECT_EQ(d.items[0].kind, UiDrawItem::Kind::Quad);
    EXPECT_EQ(d.items[2].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(d.quads[0].sourceId, panel->gameObject().instanceId());
    EXPECT_NEAR(d.quads[0].color.w, 0.4f, 1e-5f);
    EXPECT_NEAR(d.quads[1].color.w, 0.5f, 1e-5f);
    EXPECT_EQ(d.quads[1].texture, ProceduralSprites::builtin("coin")->texture());
    EXPECT_EQ(d.quads[1].uvRect, ProceduralSprites::builtin("coin")->uvRect());
    EXPECT_EQ(d.texts[0].text, "120x");
    EXPECT_FLOAT_EQ(d.texts[0].fontSize, 48.0f);
    EXPECT_NEAR(d.quads[2].color.w, 0.5f, 1e-5f);  // the disabled tint halves it
    EXPECT_EQ(d.stats.canvases, 1);
}

TEST_F(UiDrawTest, TextSizesScaleWithTheCanvas) {
    t.backend().setScreenSize(Vec2(540, 960));
    auto* label =
        uitest::makeRect(canvas, "label", Vec2(0), Vec2(300, 80))->gameObject().addComponent<Text>();
    label->setText("Level 3");
    label->setFontSize(60.0f);
    label->setOutline(true, Vec4(0, 0, 0, 1), 4.0f);
    const UiDrawList& d = draw();
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_FLOAT_EQ(d.texts[0].fontSize, 30.0f);
    EXPECT_FLOAT_EQ(d.texts[0].outlineWidth, 2.0f);
    EXPECT_NEAR(d.texts[0].corners[0].x, 270.0f - 75.0f, 1e-3f);
}

TEST_F(UiDrawTest, WorldLabelsFollowTheMainCameraAndHideBehindIt) {
    auto* camGo = GameObject::create("cam");
    camGo->addComponent<Camera>();
    auto* near = GameObject::create("near sign")->addComponent<WorldText>();
    near->transform().setPosition(Vec3(0, 0, 5));
    near->setText("Level 2");
    auto* far = GameObject::create("far sign")->addComponent<WorldText>();
    far->transform().setPosition(Vec3(0, 0, 50));
    far->setText("Level 3");
    far->setWorldHeight(1.0f);
    auto* behind = GameObject::create("behind")->addComponent<WorldText>();
    behind->transform().setPosition(Vec3(0, 0, -5));
    behind->setText("hidden");
    const UiDrawList& d = draw();
    ASSERT_EQ(d.stats.worldTexts, 2);
    EXPECT_EQ(d.texts[0].text, "Level 3");  // far ones first, so near ones cover them
    EXPECT_TRUE(d.texts[0].worldSpace);
    Vec2 c = (d.texts[1].corners[0] + d.texts[1].corners[2]) * 0.5f;
    EXPECT_NEAR(c.x, 540.0f, 1e-3f);
    EXPECT_NEAR(c.y, 960.0f, 1e-3f);
    // One metre at 50 m with a 60° view on a 1920 px tall screen.
    EXPECT_NEAR(d.texts[0].fontSize, 1920.0f / (2.0f * std::tan(30.0f * math::kDeg2Rad) * 50.0f), 1e-2f);
    EXPECT_FALSE(behind->lastVisible());
    EXPECT_LT(behind->lastScreenPosition().z, 0.0f);
}

// A band across the top that keeps world text out: a label inside it or reaching into it is left
// out, one just below it fades, one well below it is drawn as it is; a region that does not keep
// text out only names its rectangle; both are listed, a hidden one is not.
TEST_F(UiDrawTest, WorldLabelsStayOutOfARegionThatKeepsThemOut) {
    GameObject::create("cam")->addComponent<Camera>();
    RectTransform* band =
        uitest::makeRect(canvas, "band", Vec2(0, 960 - 115), Vec2(1080, 230));  // y 1690..1920
    auto* hud = band->gameObject().addComponent<ScreenRegion>();
    hud->setRegionName("hud");
    hud->setKeepsWorldTextOut(true);
    uitest::makeRect(canvas, "panel", Vec2(0), Vec2(400, 400))
        ->gameObject()
        .addComponent<ScreenRegion>()
        ->setRegionName("panel:plain");
    RectTransform* hidden = uitest::makeRect(canvas, "hidden", Vec2(0), Vec2(100, 100));
    hidden->gameObject().addComponent<ScreenRegion>()->setRegionName("panel:hidden");
    hidden->gameObject().setActive(false);
    // A label whose centre lands at screen height `y` (10 m ahead of a 60 degree camera).
    auto label = [](const char* text, float y) {
        auto* w = GameObject::create(text)->addComponent<WorldText>();
        w->transform().setPosition(
            Vec3(0, (y - 960.0f) / 960.0f * 10.0f * std::tan(30.0f * math::kDeg2Rad), 10));
        w->setText(text);
        return w;
    };
    label("inside", 1800.0f);
    label("reaching in", 1680.0f);
    label("just below", 1620.0f);
    label("well below", 1200.0f);
    label("over the plain panel", 960.0f);
    const UiDrawList& d = draw();
    std::map<std::string, float> alpha = worldAlphas(d);
    EXPECT_EQ(alpha.count("inside"), 0u);
    EXPECT_EQ(alpha.count("reaching in"), 0u);
    ASSERT_EQ(alpha.count("just below"), 1u);
    EXPECT_GT(alpha["just below"], 0.0f);
    EXPECT_LT(alpha["just below"], 1.0f);
    EXPECT_EQ(alpha["well below"], 1.0f);
    EXPECT_EQ(alpha["over the plain panel"], 1.0f);
    EXPECT_EQ(d.stats.worldTexts, 3);
    ASSERT_EQ(d.regions.size(), 2u);
    EXPECT_EQ(d.regions[0].name, "hud");
    EXPECT_TRUE(d.regions[0].keepsWorldTextOut);
    EXPECT_NEAR(d.regions[0].rect.y, 1690.0f, 1e-3f);
    EXPECT_EQ(d.regions[1].name, "panel:plain");
    EXPECT_FALSE(d.regions[1].keepsWorldTextOut);
}

// The screen's edges: a label that would be cut by one is left out, one just inside fades, one
// in the middle is drawn as it is.
TEST_F(UiDrawTest, WorldLabelsAreNeverDrawnCutAtTheScreensEdge) {
    GameObject::create("cam")->addComponent<Camera>();
    // A label whose centre lands at screen x `x` (10 m ahead of a 60 degree camera, 1080 x 1920).
    auto label = [](const char* text, float x) {
        auto* w = GameObject::create(text)->addComponent<WorldText>();
        const float halfWidth = 10.0f * std::tan(30.0f * math::kDeg2Rad) * 1080.0f / 1920.0f;
        w->transform().setPosition(Vec3((x - 540.0f) / 540.0f * halfWidth, 0, 10));
        w->setText(text);
        w->setWorldHeight(0.3f);  // about 50 px tall: a letter is about 30 px wide
        return w;
    };
    label("C", 10.0f);    // cut by the left edge
    label("N", 1050.0f);  // its right side about 15 px from the right edge
    label("M", 540.0f);   // in the middle
    std::map<std::string, float> alpha = worldAlphas(draw());
    EXPECT_EQ(alpha.count("C"), 0u);
    ASSERT_EQ(alpha.count("N"), 1u);
    EXPECT_GT(alpha["N"], 0.0f);
    EXPECT_LT(alpha["N"], 1.0f);
    EXPECT_EQ(alpha["M"], 1.0f);
}

// On a screen narrower than the camera's aspect the vertical view opens so the width in view
// stays; on a wider one it is the field of view as set.
TEST(CameraTest, ATallerScreenKeepsTheWidthInView) {
    test::TestEngine t{false};
    auto* cam = GameObject::create("cam")->addComponent<Camera>();
    cam->setFieldOfView(50.0f);
    cam->setMinAspect(9.0f / 16.0f);
    const Vec2 screen = Screen::size();
    ASSERT_NEAR(screen.x / screen.y, 9.0f / 16.0f, 1e-3f);  // the reference screen: as set
    EXPECT_NEAR(cam->effectiveFieldOfView(), 50.0f, 1e-3f);
    t.backend().setScreenSize(Vec2(390, 844));
    const float tanAcross = std::tan(cam->effectiveFieldOfView() * 0.5f * math::kDeg2Rad) * (390.0f / 844.0f);
    EXPECT_NEAR(tanAcross, std::tan(25.0f * math::kDeg2Rad) * 9.0f / 16.0f, 1e-4f);
    const Vec3 edge = cam->transform().position() + Vec3(tanAcross * 10.0f, 0.0f, 10.0f);
    EXPECT_NEAR(cam->worldToScreenPoint(edge).x, 390.0f, 0.05f);
    t.backend().setScreenSize(Vec2(1600, 900));
    EXPECT_NEAR(cam->effectiveFieldOfView(), 50.0f, 1e-3f);
}

TEST(SpritesTest, BuiltinsShareOneAtlasPageAndLookLikeTheirShapes) {
    const auto& all = ProceduralSprites::builtins();
    ASSERT_GE(all.size(), 8u);
    for (const auto& s : all) {
        EXPECT_EQ(s->texture(), all.front()->texture()) << s->name();
        Vec4 uv = s->uvRect();
        EXPECT_LT(uv.x, uv.z);
        EXPECT_LE(uv.w, 1.0f);
    }
    // Fresh sprites: a disc is opaque at its centre and clear in its corners; the arrow points
    // along +x (its tip row is filled on the right, clear on the left edge).
    SpritePtr circle = ProceduralSprites::circle(32);
    EXPECT_GT(circle->texture()->pixel(16, 16).w, 0.99f);
    EXPECT_LT(circle->texture()->pixel(0, 0).w, 0.01f);
    SpritePtr arrow = ProceduralSprites::arrow(64);
    EXPECT_GT(arrow->texture()->pixel(56, 32).w, 0.5f);
    EXPECT_LT(arrow->texture()->pixel(1, 60).w, 0.01f);
    SpritePtr coin = ProceduralSprites::coin(64);
    Vec4 mid = coin->texture()->pixel(32, 20);
    EXPECT_GT(mid.x, mid.z);  // gold, not grey
    EXPECT_EQ(ProceduralSprites::roundedRect(64, 64, 16)->border(), Vec4(16.0f));
}

}  // namespace
