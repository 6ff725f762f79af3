// The per-frame hooks run from lists of the components that override them. The lists must give
// exactly what one walk over every component in creation order, testing each as it comes, gave:
// changes during a pass take effect where that walk would have seen them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Runs frames over components that log their hooks to this one list and compares it with the order
// a walk in creation order gives. actor() makes an object with one Actor, and frame() empties the
// list, steps once and returns what ran without the starts. The ordering tests step once first to
// get the starts over, then change components between frames or from inside an update through
// onUpdate, and read the frames that follow. The last two tests check how many components the hook
// lists hold and when a headless run calls onGui.
std::vector<std::string> g_log;

// Logs its hooks; what it does in update is up to the test.
class Actor : public Component {
public:
    std::string id;
    // Called after the update entry is logged, so an actor that disables itself here still shows
    // that update.
    std::function<void()> onUpdate;
    void start() override { g_log.push_back(id + ".start"); }
    void update() override {
        g_log.push_back(id + ".update");
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { g_log.push_back(id + ".late"); }
};

// Overrides nothing per frame.
class Quiet : public Component {};

// Overrides only lateUpdate.
class LateOnly : public Component {
public:
    void lateUpdate() override { g_log.push_back("late-only.late"); }
};

class Overlay : public Component {
public:
    int guis = 0;
    void onGui() override { ++guis; }
};

class FrameHooks : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is a global and outlives the fixture, so entries of an earlier test would still
        // be in it.
        g_log.clear();
        t.start();
    }
    // The id is set only after addComponent returns. That is early enough, because an Actor logs
    // nothing before its start, which comes in a later step.
    Actor* actor(const std::string& id) {
        auto* a = GameObject::create(id)->addComponent<Actor>();
        a->id = id;
        return a;
    }
    // Steps a frame and returns what ran, starts left out.
    std::vector<std::string> frame() {
        // Drops what earlier steps logged, so the result covers exactly one frame.
        g_log.clear();
        t.step();
        std::vector<std::string> out;
        for (auto& s : g_log)
            if (s.find(".start") == std::string::npos) out.push_back(s);
        return out;
    }
    test::TestEngine t{false};
};

using Log = std::vector<std::string>;

TEST_F(FrameHooks, ChangesDuringTheUpdatePassTakeEffectWhereAWalkWouldSeeThem) {
    struct Case {
        const char* name;
        // What B (the middle one of A, B, C) does in its update.
        std::function<void(Actor& a, Actor& b, Actor& c)> act;
        Log thisFrame;  // updates only
        Log nextFrame;
    };
    // B is in the middle, so when act runs, A has had its update and C is still to come. A change
    // to C can show in the same frame; a change to A shows only in the next.
    const Case cases[] = {
        {"disables a later one: skipped at once",
         [](Actor&, Actor&, Actor& c) { c.setEnabled(false); },
         {"A.update", "B.update"},
         {"A.update", "B.update"}},
        {"disables an earlier one: it ran already, skipped next frame",
         [](Actor& a, Actor&, Actor&) { a.setEnabled(false); },
         {"A.update", "B.update", "C.update"},
         {"B.update", "C.update"}},
        {"disables itself: the others still run",
         [](Actor&, Actor& b, Actor&) { b.setEnabled(false); },
         {"A.update", "B.update", "C.update"},
         {"A.update", "C.update"}},
        {"disables a later one and enables it again: it runs in its place",
         [](Actor&, Actor&, Actor& c) {
             // Leaving and rejoining within one pass must neither lose C's turn nor give it two.
             c.setEnabled(false);
             c.setEnabled(true);
         },
         {"A.update", "B.update", "C.update"},
         {"A.update", "B.update", "C.update"}},
        {"switches a later one's object off and on: it runs in its place",
         [](Actor&, Actor&, Actor& c) {
             c.gameObject().setActive(false);
             c.gameObject().setActive(true);
         },
         {"A.update", "B.update", "C.update"},
         {"A.update", "B.update", "C.update"}},
        {"destroys a later one: destroy waits for the end of the frame",
         [](Actor&, Actor&, Actor& c) { destroy(&c.gameObject()); },
         {"A.update", "B.update", "C.update"},
         {"A.update", "B.update"}},
        {"destroys a later component: the same",
         [](Actor&, Actor&, Actor& c) { destroy(&c); },
         {"A.update", "B.update", "C.update"},
         {"A.update", "B.update"}},
    };
    // The cases share one world, so each one has to remove its actors before the next makes its
    // own A, B and C.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Actor* a = actor("A");
        Actor* b = actor("B");
        Actor* c = actor("C");
        // Held as Ref because a case may destroy C's object before the cleanup below; get() then
        // gives null, where a raw pointer would dangle.
        Ref<GameObject> objects[] = {&a->gameObject(), &b->gameObject(), &c->gameObject()};
        // Uses up the starts and a first update while onUpdate is still unset, so the next frame
        // is the first in which B acts.
        t.step();  // started
        // Lets act run in the first observed frame only; the second then shows what lasts of the
        // change.
        bool once = true;
        b->onUpdate = [&] {
            if (once) k.act(*a, *b, *c);
            once = false;
        };
        Log now;
        for (auto& s : frame())
            if (s.find(".update") != std::string::npos) now.push_back(s);
        EXPECT_EQ(now, k.thisFrame);
        Log next;
        for (auto& s : frame())
            if (s.find(".update") != std::string::npos) next.push_back(s);
        EXPECT_EQ(next, k.nextFrame);
        for (Ref<GameObject>& o : objects)
            if (GameObject* g = o.get()) destroy(g);
        // destroy waits for the end of a frame, so without this step the old actors would still
        // run beside those of the next case.
        t.step();
    }
}

TEST_F(FrameHooks, AnEarlierOneEnabledDuringThePassWaitsForTheNextFrame) {
    Actor* a = actor("A");
    Actor* b = actor("B");
    Actor* c = actor("C");
    t.step();
    // With A and C off, the coming pass begins with B alone, one disabled actor on each side of
    // it.
    a->setEnabled(false);
    c->setEnabled(false);
    bool once = true;
    b->onUpdate = [&] {
        if (!once) return;
        once = false;
        a->setEnabled(true);  // behind the pass
        c->setEnabled(true);  // ahead of it
    };
    // A misses the update pass but is in the lateUpdate pass of the same frame: it was enabled
    // before that pass began, so nothing there had gone past it.
    EXPECT_EQ(frame(), (Log{"B.update", "C.update", "A.late", "B.late", "C.late"}));
    EXPECT_EQ(frame(), (Log{"A.update", "B.update", "C.update", "A.late", "B.late", "C.late"}));
}

TEST_F(FrameHooks, OneEnabledByAComponentThatJoinedDuringThePassRunsInOrderToo) {
    // B enables D (ahead); D enables E (further ahead): both run this frame, in order.
    Actor* a = actor("A");
    Actor* b = actor("B");
    Actor* d = actor("D");
    Actor* e = actor("E");
    t.step();
    d->setEnabled(false);
    e->setEnabled(false);
    bool once = true;
    b->onUpdate = [&] {
        if (once) d->setEnabled(true);
        once = false;
    };
    // D was itself off when the pass began, so E is enabled by a component that joined midway.
    d->onUpdate = [&] { e->setEnabled(true); };
    Log updates;
    for (auto& s : frame())
        if (s.find(".update") != std::string::npos) updates.push_back(s);
    EXPECT_EQ(updates, (Log{"A.update", "B.update", "D.update", "E.update"}));
    (void)a;
}

TEST_F(FrameHooks, ComponentsCreatedDuringThePassStartAndRunNextFrame) {
    Actor* a = actor("A");
    actor("B");
    t.step();
    bool once = true;
    // Creates N while the pass is running. N has not started, so this frame gives it neither
    // update nor lateUpdate.
    a->onUpdate = [&] {
        if (once) actor("N");
        once = false;
    };
    EXPECT_EQ(frame(), (Log{"A.update", "B.update", "A.late", "B.late"}));
    g_log.clear();
    t.step();
    // Read from the log directly, since frame() would drop N.start, which has to come before every
    // update of the frame.
    EXPECT_EQ(g_log, (Log{"N.start", "A.update", "B.update", "N.update", "A.late", "B.late", "N.late"}));
}

TEST_F(FrameHooks, CreationOrderSurvivesDisablingReparentingAndReactivation) {
    Actor* a = actor("A");
    Actor* b = actor("B");
    Actor* c = actor("C");
    GameObject* off = GameObject::create("off");
    off->setActive(false);
    t.step();
    a->setEnabled(false);
    a->setEnabled(true);
    b->transform().setParent(&off->transform());  // under an inactive parent: off
    // A went off and on before this frame and still runs first, so rejoining does not move it
    // behind C.
    EXPECT_EQ(frame(), (Log{"A.update", "C.update", "A.late", "C.late"}));
    b->transform().setParent(nullptr);  // back: in its own place, not at the end
    c->gameObject().setActive(false);
    c->gameObject().setActive(true);
    EXPECT_EQ(frame(), (Log{"A.update", "B.update", "C.update", "A.late", "B.late", "C.late"}));
    off->setActive(true);
    // The parent is on when C moves under it; switching the parent off afterwards has to take C
    // out as well.
    c->transform().setParent(&off->transform());
    off->setActive(false);
    EXPECT_EQ(frame(), (Log{"A.update", "B.update", "A.late", "B.late"}));
}

TEST_F(FrameHooks, OnlyComponentsThatOverrideAHookStayInItsList) {
    // Sizes are compared with these starting values, so whatever the world already holds does not
    // count.
    const std::size_t updates0 = t.world().updateListSize();
    const std::size_t lates0 = t.world().lateUpdateListSize();
    GameObject* go = GameObject::create("mixed");
    go->addComponent<Quiet>();
    go->addComponent<LateOnly>();
    actor("A");
    t.step(2);                                            // the first calls find the empty hooks out
    EXPECT_EQ(t.world().updateListSize(), updates0 + 1);  // the Actor
    // LateOnly and the Actor; Quiet stays in neither list.
    EXPECT_EQ(t.world().lateUpdateListSize(), lates0 + 2);
    // The late-only component was created before A, so its entry comes first.
    EXPECT_EQ(frame(), (Log{"A.update", "late-only.late", "A.late"}));
    // Switched off and on again, an empty hook does not come back.
    go->setActive(false);
    // Reactivation could put Quiet and LateOnly back in the update list; after one more step the
    // count must still be one above the start.
    go->setActive(true);
    t.step();
    EXPECT_EQ(t.world().updateListSize(), updates0 + 1);
}

TEST_F(FrameHooks, AHeadlessFrameBuildsNothingForDrawingUnlessAsked) {
    HeadlessBackend& backend = t.backend();
    backend.setDrawEveryFrame(false);  // as --headless runs
    auto* overlay = GameObject::create("overlay")->addComponent<Overlay>();
    // Counted from here, so frames built earlier do not matter.
    const std::int64_t built = backend.framesRendered();
    t.step(3);
    EXPECT_EQ(overlay->guis, 0);
    EXPECT_EQ(backend.framesRendered(), built);
    // One request is worth one built frame: guis goes from 0 to 1 over the next two steps, not to
    // 2.
    backend.requestFrame();
    t.step(2);  // only the first of these builds
    EXPECT_EQ(overlay->guis, 1);
    EXPECT_EQ(backend.framesRendered(), built + 1);
    // Three steps and then two make frame 5, and the request was used up in frame 4, hence the
    // minus one.
    EXPECT_EQ(backend.lastBuiltFrame(), Time::frameCount() - 1);
    // Builds outside a step, so guis rises to 2 without a frame going by; the two drawn steps
    // below bring it to 4.
    backend.buildNow(t.engine());
    EXPECT_EQ(overlay->guis, 2);
    backend.setDrawEveryFrame(true);
    t.step(2);
    EXPECT_EQ(overlay->guis, 4);
}

}  // namespace
