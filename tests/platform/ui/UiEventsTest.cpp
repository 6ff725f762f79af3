// Pointer routing: what is hit, who gets the events, when a click counts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFixture.h"

using namespace eng;

namespace {

// Drives UiEvents with made-up pointers and checks which object is hit and which handlers run.
// Recorder components append their object's name and the event to this shared list, so the tests
// can compare the exact order of down, up and click. The list outlives a single test, which is why
// the fixture empties it in SetUp before it builds a canvas. Positions handed to UiEvents are
// screen pixels, and the screen's centre is (540, 960).
std::vector<std::string> g_events;

class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    void onPointerDown(const PointerEventData&) override { g_events.push_back(name() + ".down"); }
    void onPointerUp(const PointerEventData&) override { g_events.push_back(name() + ".up"); }
    void onPointerClick(const PointerEventData&) override { g_events.push_back(name() + ".click"); }
};

class UiEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        canvas = uitest::makeCanvas();
    }
    // Places an image that records its events. Without a parent it goes on the canvas; with one,
    // the position counts from the parent's centre.
    Image* panel(const char* n, Vec2 pos, Vec2 size, Component* parent = nullptr) {
        Image* img = uitest::makeImage(parent ? parent : canvas, n, pos, size);
        img->gameObject().addComponent<Recorder>();
        return img;
    }
    static Vec2 centre() { return Vec2(540, 960); }
    // Press and release at one point with the same id; the id is what ties the release to its
    // press.
    void tap(Vec2 p, int id = 1) {
        UiEvents::pointerDown(p, id);
        UiEvents::pointerUp(p, id);
    }

    test::TestEngine t{false};
    Canvas* canvas = nullptr;
};

TEST_F(UiEventsTest, TheTopmostTargetTakesThePressAndRaycastsFollowDrawOrder) {
    panel("back", Vec2(0), Vec2(600, 600));
    Image* front = panel("front", Vec2(0), Vec2(200, 200));
    panel("aside", Vec2(400, 0), Vec2(100, 100));
    tap(centre());
    EXPECT_EQ(g_events, (std::vector<std::string>{"front.down", "front.up", "front.click"}));
    g_events.clear();
    // 250 px to the right is past front's half width of 100 and within back's 300, but short of
    // aside, which starts at 350.
    tap(centre() + Vec2(250, 0));  // outside front, inside back
    EXPECT_EQ(g_events, (std::vector<std::string>{"back.down", "back.up", "back.click"}));
    // Sibling order decides: sending the front panel to the back hands the centre to "back".
    front->transform().setAsFirstSibling();
    EXPECT_EQ(UiEvents::raycast(centre())->name(), "back");
    // The canvas covers this corner too but is no target itself, so the result is null.
    EXPECT_EQ(UiEvents::raycast(Vec2(10, 10)), nullptr);
}

TEST_F(UiEventsTest, SkippedTargetsLetThePointerThrough) {
    panel("under", Vec2(0), Vec2(400, 400));
    struct Case {
        const char* what;
        std::function<void(Image&)> hide;
    } cases[] = {
        {"raycastTarget off", [](Image& i) { i.setRaycastTarget(false); }},
        {"group blocks no raycasts",
         [](Image& i) { i.gameObject().addComponent<CanvasGroup>()->setBlocksRaycasts(false); }},
        {"inactive object", [](Image& i) { i.gameObject().setActive(false); }},
        {"disabled image", [](Image& i) { i.setEnabled(false); }},
    };
    for (const auto& c : cases) {
        // Created after "under", so it would win the centre if the case did not hide it.
        Image* top = panel("top", Vec2(0), Vec2(200, 200));
        c.hide(*top);
        EXPECT_EQ(UiEvents::raycast(centre())->name(), "under") << c.what;
        // Removed before the next case, so a leftover "top" cannot influence its raycast.
        destroy(top->gameObject());
        t.step();
    }
}

TEST_F(UiEventsTest, AMaskClipsThePartsOfItsChildrenOutsideIt) {
    panel("under", Vec2(0), Vec2(600, 600));
    Image* window = panel("window", Vec2(0), Vec2(200, 200));
    window->gameObject().addComponent<RectMask>();
    // The content spans 50 to 150 px right of the centre and the mask ends at 100. At 75 the
    // content is hit; at 125 it is clipped and the pointer falls through to the panel below.
    panel("content", Vec2(100, 0), Vec2(100, 100), window);  // half of it pokes out
    EXPECT_EQ(UiEvents::raycast(centre() + Vec2(75, 0))->name(), "content");
    EXPECT_EQ(UiEvents::raycast(centre() + Vec2(125, 0))->name(), "under");
}

TEST_F(UiEventsTest, HigherSortingOrderCanvasesAreOnTop) {
    Canvas* overlay = uitest::makeCanvas("overlay", 5);
    uitest::makeImage(overlay, "popup", Vec2(0), Vec2(100, 100));
    // Made after the popup, yet below it: the sorting order outranks creation order between
    // canvases.
    panel("hud", Vec2(0), Vec2(300, 300));
    EXPECT_EQ(UiEvents::raycast(centre())->name(), "popup");
    overlay->setSortingOrder(-1);
    EXPECT_EQ(UiEvents::raycast(centre())->name(), "hud");
}

TEST_F(UiEventsTest, AButtonClicksOnlyWhenPressedAndReleasedOnItWhileInteractable) {
    Image* img = uitest::makeImage(canvas, "buy", Vec2(0), Vec2(200, 100));
    auto* button = img->gameObject().addComponent<Button>();
    // The caption covers the whole button and is its child, so it is hit first; the press has to
    // travel up the hierarchy to reach the Button.
    auto* label = uitest::makeRect(img, "label", Vec2(0), Vec2(200, 100))->gameObject().addComponent<Text>();
    label->setText("Buy");
    label->setRaycastTarget(true);  // even a hit on the caption reaches the button
    int clicks = 0;
    button->onClick().join(nullptr, "count", [&] { ++clicks; });

    tap(centre());
    EXPECT_EQ(clicks, 1);

    // Press and release must both land on the button. Its half width is 100, so a point 300 px
    // away is off it.
    UiEvents::pointerDown(centre(), 1);  // slide off before lifting
    UiEvents::pointerUp(centre() + Vec2(300, 0), 1);
    EXPECT_EQ(clicks, 1);

    UiEvents::pointerDown(centre() + Vec2(300, 0), 2);  // slide on before lifting
    UiEvents::pointerUp(centre(), 2);
    EXPECT_EQ(clicks, 1);

    button->setInteractable(false);
    tap(centre());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->tint(), button->colors().disabled);

    button->setInteractable(true);
    // The group sits on the canvas, above the button, and blocks it although the button's own flag
    // is on. Turning the group back on lets the next tap count, which shows that nothing stayed
    // stuck.
    auto* group = canvas->gameObject().addComponent<CanvasGroup>();
    group->setInteractable(false);
    tap(centre());
    EXPECT_EQ(clicks, 1);
    group->setInteractable(true);
    tap(centre());
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventsTest, PressTintsAndHoverFollowTheMouse) {
    Image* img = uitest::makeImage(canvas, "b", Vec2(0), Vec2(200, 100));
    auto* button = img->gameObject().addComponent<Button>();
    // Calls without an id act as the mouse, which can hover without a press; the other ids stand
    // for fingers.
    UiEvents::pointerMove(centre());
    EXPECT_TRUE(button->isHovered());
    EXPECT_EQ(img->tint(), button->colors().highlighted);
    UiEvents::pointerDown(centre());
    EXPECT_EQ(img->tint(), button->colors().pressed);
    UiEvents::pointerUp(centre());
    EXPECT_TRUE(button->isHovered());  // the mouse stays over it
    UiEvents::pointerMove(Vec2(5, 5));
    EXPECT_FALSE(button->isHovered());
    EXPECT_EQ(img->tint(), button->colors().normal);
    // A finger leaves when lifted.
    tap(centre(), 3);
    EXPECT_FALSE(button->isHovered());
}

TEST_F(UiEventsTest, PointerOverUiTellsTheJoystickWhichTouchesBelongToTheUi) {
    panel("button", Vec2(0), Vec2(200, 200));
    uitest::makeImage(canvas, "decor", Vec2(0, 600), Vec2(300, 300))->setRaycastTarget(false);
    EXPECT_TRUE(UiEvents::isPointerOverUi(centre()));
    // The decor is drawn at this point but is no raycast target, so a touch there stays free for
    // the game.
    EXPECT_FALSE(UiEvents::isPointerOverUi(centre() + Vec2(0, 600)));
    EXPECT_FALSE(UiEvents::isPointerOverUi(Vec2(100, 100)));
    // Never released here: the two queries by id ask about a pointer that is still down.
    UiEvents::pointerDown(centre(), 7);
    EXPECT_TRUE(UiEvents::isPointerOverUi(7));
    EXPECT_EQ(UiEvents::pressedObject(7)->name(), "button");
}

TEST_F(UiEventsTest, AHandlerThatHidesItselfOnPressStopsTheClick) {
    // The tap-to-start pattern: the element deactivates on pointer-down.
    class TapArea : public Component, public IPointerDownHandler {
    public:
        int taps = 0;
        void onPointerDown(const PointerEventData&) override {
            ++taps;
            gameObject().setActive(false);
        }
    };
    Image* full = uitest::makeImage(canvas, "tap", Vec2(0), Vec2(1080, 1920));
    full->setColor(Vec4(0, 0, 0, 0));  // invisible but still catches pointers
    auto* area = full->gameObject().addComponent<TapArea>();
    // The press counts once and hides the object, so the release and the whole second tap find
    // nothing to hit. The component is only deactivated, not destroyed, so reading its counter
    // afterwards is valid.
    tap(centre());
    tap(centre());
    EXPECT_EQ(area->taps, 1);
    EXPECT_FALSE(UiEvents::isPointerOverUi(centre()));
}

}  // namespace
