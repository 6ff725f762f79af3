// The component lifecycle and the order of one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Records lifecycle hooks in this shared list and checks their order against scene builds,
// activation, destruction and scene loads. probe() adds a component that logs under a given id,
// and take() returns the entries so far and empties the list, so each check sees only what
// happened since the one before. Steps are taken by hand, which lets the tests tell what runs at
// once from what waits for a frame. The last tests place routines, delayed calls and tweens within
// a frame and check the frame's delta time.
std::vector<std::string> g_log;

class Probe : public Component {
public:
    // Stays "?" until probe() sets it, so a "?" entry marks a hook that ran inside addComponent.
    std::string id = "?";
    void awake() override { g_log.push_back(id + ".awake"); }
    void onEnable() override { g_log.push_back(id + ".onEnable"); }
    void start() override { g_log.push_back(id + ".start"); }
    void update() override { g_log.push_back(id + ".update"); }
    void lateUpdate() override { g_log.push_back(id + ".lateUpdate"); }
    void onDisable() override { g_log.push_back(id + ".onDisable"); }
    void onDestroy() override { g_log.push_back(id + ".onDestroy"); }
};

// In a scene build awake and onEnable come after the builder and log the given id. On an active
// object outside a build they run before the id is set and log "?".
Probe* probe(GameObject* go, const std::string& id) {
    auto* p = go->addComponent<Probe>();
    p->id = id;
    return p;
}

// Copies the log before clearing it; calling this without using the result throws away the entries
// of the setup.
std::vector<std::string> take() {
    auto out = g_log;
    g_log.clear();
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    test::TestEngine t{false};
};

TEST_F(Lifecycle, SceneAwakesEverythingBeforeAnyStartAndUpdatesInCreationOrder) {
    t.addScene("S", [] {
        // id is set after addComponent: inside the scene batch awake must see scene values.
        probe(GameObject::create("a"), "A");
        probe(GameObject::create("b"), "B");
    });
    t.start();
    // Each component gets its awake and onEnable as a pair before the next one's awake, and no
    // start comes before the first step.
    EXPECT_EQ(take(), (std::vector<std::string>{"A.awake", "A.onEnable", "B.awake", "B.onEnable"}));
    t.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"A.start", "B.start", "A.update", "B.update", "A.lateUpdate",
                                                "B.lateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringFrameStartsNextFrame) {
    t.start();
    t.step();
    GameObject* go = GameObject::create("late");
    probe(go, "L");
    EXPECT_EQ(take(), (std::vector<std::string>{"?.awake", "?.onEnable"}));
    t.step();
    // Outside a build batch awake runs inside addComponent, before the id was set.
    EXPECT_EQ(take(), (std::vector<std::string>{"L.start", "L.update", "L.lateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
    t.start();
    GameObject* parent = GameObject::create("p");
    GameObject* child = GameObject::create("c", &parent->transform());
    parent->setActive(false);
    // The child is off through its parent, so addComponent does not run awake; the id is set by
    // the time activation does, hence "C.awake" and not "?.awake".
    probe(child, "C");
    t.step();
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"C.awake", "C.onEnable"}));
    parent->setActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"C.onDisable"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    t.addScene("S", [] {
        auto* p = probe(GameObject::create("a"), "A");
        // Still inside the scene build, so the component is already disabled when the batch awakes
        // it and gets no onEnable.
        p->setEnabled(false);
    });
    t.start();
    EXPECT_EQ(take(), (std::vector<std::string>{"A.awake"}));
    t.step(2);
    EXPECT_TRUE(take().empty());
    findObjectOfType<Probe>()->setEnabled(true);
    t.step();
    // The start held back for two frames comes in the first step after enabling, ahead of that
    // frame's update.
    EXPECT_EQ(take(), (std::vector<std::string>{"A.onEnable", "A.start", "A.update", "A.lateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndRefsGoAbsent) {
    t.start();
    GameObject* go = GameObject::create("x");
    GameObject* kid = GameObject::create("k", &go->transform());
    Probe* p = probe(go, "X");
    probe(kid, "K");
    Ref<Probe> ref(p);
    Ref<GameObject> kidRef(kid);
    t.step();
    take();
    // Takes the child along: kid is never destroyed by name, yet K gets its onDisable and
    // onDestroy below.
    destroy(go);
    EXPECT_TRUE(ref);  // still alive until the end of the frame
    t.step();
    auto log = take();
    // Both components get a whole frame first. Then every onDisable comes before any onDestroy,
    // parent before child in each round.
    EXPECT_EQ(log, (std::vector<std::string>{"X.update", "K.update", "X.lateUpdate", "K.lateUpdate",
                                             "X.onDisable", "K.onDisable", "X.onDestroy", "K.onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidRef);
    EXPECT_EQ(ref.get(), nullptr);
    // Testing or reading a Ref whose target is gone gives false or null; only going through it
    // throws.
    EXPECT_THROW((void)ref->id, MissingReference);
}

TEST_F(Lifecycle, ExceptionInOneComponentDoesNotStopTheFrame) {
    struct Thrower : Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    t.start();
    // Created before P, so its update throws first and P's update must still follow in the same
    // frame.
    GameObject::create("t")->addComponent<Thrower>();
    probe(GameObject::create("p"), "P");
    take();
    t.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"P.start", "P.update", "P.lateUpdate"}));
}

TEST_F(Lifecycle, SceneLoadKeepsMarkedObjectsAndRunsAtEndOfFrame) {
    t.addScene("One", [] {
        probe(GameObject::create("kept"), "K");
        dontDestroyOnLoad(*GameObject::create("kept2"));
        probe(GameObject::create("gone"), "G");
    });
    t.addScene("Two", [] { probe(GameObject::create("new"), "N"); });
    t.start();
    // This object is marked once the scene is running, kept2 while it is being built; both must
    // survive the load.
    dontDestroyOnLoad(*World::current().findObject("kept"));
    t.step();
    take();
    SceneManager::loadScene("Two");
    // loadScene only asks for the change; the old scene stays active until the step is over.
    EXPECT_EQ(t.engine().scenes().activeName(), "One");
    t.step();
    // The frame's updates of K and G come first in this log, so only the last four entries are
    // compared.
    auto log = take();
    // The load happens after the frame's work: unload, then the new scene's awake/onEnable.
    std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"G.onDisable", "G.onDestroy", "N.awake", "N.onEnable"}));
    EXPECT_EQ(t.engine().scenes().activeName(), "Two");
    EXPECT_NE(World::current().findObject("kept"), nullptr);
    EXPECT_NE(World::current().findObject("kept2"), nullptr);
    EXPECT_EQ(World::current().findObject("gone"), nullptr);
}

TEST_F(Lifecycle, UnknownSceneIsLoggedAndIgnored) {
    t.addScene("One", [] {});
    t.start();
    // Set up before the load is asked for, so a message is caught whether it comes from loadScene
    // or from the step.
    LogCapture logs;
    SceneManager::loadScene("Nope");
    t.step();
    EXPECT_EQ(t.engine().scenes().activeName(), "One");
    EXPECT_TRUE(logs.contains("Nope"));
}

TEST_F(Lifecycle, FindObjectOfTypeSeesInactiveOnlyWhenAsked) {
    t.start();
    GameObject* go = GameObject::create("x");
    probe(go, "X");
    go->setActive(false);
    EXPECT_EQ(findObjectOfType<Probe>(), nullptr);
    EXPECT_NE(findObjectOfType<Probe>(true), nullptr);
}

// Steps 5 to 8 of a frame: Update, then timed routines (and delayed calls), then tweens, then
// LateUpdate.
TEST_F(Lifecycle, RoutinesResumeAfterUpdateAndTweensAdvanceBetweenThemAndLateUpdate) {
    struct Frame : Component {
        // Waits before it logs, so the first "routine" entry comes in a frame after the one that
        // started it.
        Routine everyFrame() {
            for (;;) {
                co_await WaitNextFrame{};
                g_log.push_back("routine");
            }
        }
        void start() override {
            startRoutine(everyFrame());
            // Has to be still running in frames 3 and 4, where its callback supplies the "tween"
            // entries.
            Tweens::value(0.0f, 1.0f, 100.0f, [](float) { g_log.push_back("tween"); }).setOwner(*this);
            defineOperation("Call", [] { g_log.push_back("delayed call"); });
        }
        void update() override {
            g_log.push_back("update");
            // Asked for in frame 3's update with no delay, the call still does not run in that
            // frame; it shows up in frame 4, after the routine.
            if (Time::frameCount() == 3) invoke("Call", 0.0f);
        }
        void lateUpdate() override { g_log.push_back("lateUpdate"); }
    };
    t.start();
    GameObject::create("f")->addComponent<Frame>();
    t.step(2);  // the routine and the tween are under way
    take();
    t.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"update", "routine", "tween", "lateUpdate"}));
    t.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"update", "routine", "delayed call", "tween", "lateUpdate"}));
}

TEST_F(Lifecycle, TimeScalesDeltaAndCapsLongFrames) {
    t.start();
    Time::setTimeScale(0.5f);
    t.step(1, 0.5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);  // min(0.5, 0.1) x 0.5
    // Neither the cap nor the scale touches this one: the full 0.5 s of the step comes back.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    EXPECT_EQ(Time::frameCount(), 1);
}

}  // namespace
