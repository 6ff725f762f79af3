// Which colliders report to each other, when enter/stay/exit arrive, and that dispatch
// survives callbacks that change the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/scene/World.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace physics_test;

namespace {

class PhysicsContacts : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        t.start();
    }
    test::TestEngine t{false};
};

// How a mover is built and driven through a static trigger area.
struct MoverCase {
    const char* name;
    // Builds the mover at `pos`; returns the object whose recorder should hear the area.
    std::function<GameObject*(const Vec3& pos)> build;
    std::function<void(GameObject* mover, const Vec3& delta)> advance;
};

void byTransform(GameObject* mover, const Vec3& d) {
    mover->transform().translate(d);
}

std::vector<MoverCase> moverCases() {
    return {
        {"kinematic rigidbody",
         [](const Vec3& p) {
             GameObject* m = object("mover", p);
             addBody(m, true);
             addSphere(m, 0.5f);
             return m;
         },
         byTransform},
        {"dynamic rigidbody without gravity",
         [](const Vec3& p) {
             GameObject* m = object("mover", p);
             addBody(m, false, false);
             addSphere(m, 0.5f);
             return m;
         },
         byTransform},
        {"character controller",
         [](const Vec3& p) {
             GameObject* m = object("mover", p - Vec3(0, 0.9f, 0));
             addController(m);
             return m;
         },
         [](GameObject* m, const Vec3& d) { m->getComponent<CharacterController>()->move(d); }},
        {"trigger child of a character controller",
         [](const Vec3& p) {
             GameObject* root = object("player", p - Vec3(0, 0.9f, 0));
             addController(root);
             GameObject* m = object("mover", Vec3(0, 0.9f, 0), &root->transform());
             addCapsule(m, 0.45f, 1.9f, true);
             return m;
         },
         [](GameObject* m, const Vec3& d) {
             m->transform().parent()->gameObject().getComponent<CharacterController>()->move(d);
         }},
    };
}

TEST_F(PhysicsContacts, TriggerEnteredAndLeftGivesOneEnterAndOneExitOnBothObjects) {
    for (const MoverCase& c : moverCases()) {
        SCOPED_TRACE(c.name);
        GameObject* area = object("area", Vec3(0, 1, 0));
        addBox(area, Vec3(2, 2, 2), true);
        Recorder* areaRec = record(area);
        Recorder* areaRec2 = record(area);  // every component of the object hears it
        GameObject* mover = c.build(Vec3(-5, 1, 0));
        Recorder* moverRec = record(mover);
        for (int i = 0; i < 100; ++i) {
            c.advance(mover, Vec3(0.1f, 0, 0));
            t.step();
        }
        for (Recorder* r : {areaRec, areaRec2}) {
            EXPECT_EQ(r->count("TE", "mover"), 1);
            EXPECT_EQ(r->count("TX", "mover"), 1);
            EXPECT_GT(r->count("TS", "mover"), 10);
        }
        EXPECT_EQ(moverRec->count("TE", "area"), 1);
        EXPECT_EQ(moverRec->count("TX", "area"), 1);
        EXPECT_EQ(moverRec->count("CE"), 0);
        // Enter comes first, exit last.
        EXPECT_EQ(moverRec->events.front().what, "TE");
        EXPECT_EQ(moverRec->events.back().what, "TX");
        destroy(area);
        destroy(&mover->transform().root().gameObject());
        t.step();
    }
}

// Colliders that stop moving sleep in Bullet; their pairs must not notice: stays go on every
// step at rest, and whichever side moves next (or a collider that appears) is seen at once.
TEST_F(PhysicsContacts, PairsAtRestKeepReportingAndWakeWhenEitherSideMoves) {
    for (const MoverCase& c : moverCases()) {
        for (const bool areaMoves : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (areaMoves ? ", the area moves" : ", the mover moves"));
            GameObject* area = object("area", Vec3(0, 1, 0));
            addBox(area, Vec3(2, 2, 2), true);
            Recorder* areaRec = record(area);
            GameObject* mover = c.build(Vec3(0, 1, 0));
            Recorder* moverRec = record(mover);
            t.step(40);  // at rest inside the area all along
            EXPECT_EQ(areaRec->count("TE", "mover"), 1);
            EXPECT_GE(areaRec->count("TS", "mover"), 38);
            EXPECT_EQ(areaRec->count("TX"), 0);
            const int stays = moverRec->count("TS", "area");
            t.step(10);
            EXPECT_EQ(moverRec->count("TS", "area"), stays + 10);  // one a step, asleep or not

            // One side leaves (the area by its transform, or the mover its own way), then returns.
            auto shift = [&](const Vec3& d) {
                if (areaMoves)
                    area->transform().translate(d);
                else
                    c.advance(mover, d);
            };
            shift(Vec3(0, 0, 6));
            t.step();
            EXPECT_EQ(areaRec->count("TX", "mover"), 1);
            EXPECT_EQ(moverRec->count("TX", "area"), 1);
            t.step(5);
            shift(Vec3(0, 0, -6));
            t.step();
            EXPECT_EQ(areaRec->count("TE", "mover"), 2);

            // A trigger that appears over the resting mover meets it in its first step.
            GameObject* late = object("late", mover->transform().position());
            addSphere(late, 1.0f, true);
            Recorder* lateRec = record(late);
            t.step();
            EXPECT_EQ(lateRec->count("TE", "mover"), 1);
            destroy(area);
            destroy(late);
            destroy(&mover->transform().root().gameObject());
            t.step();
        }
    }
}

TEST_F(PhysicsContacts, StaticCollidersNeverReportEachOther) {
    GameObject* a = object("a", Vec3(0));
    addBox(a, Vec3(2), true);
    GameObject* b = object("b", Vec3(0.5f, 0, 0));
    addBox(b, Vec3(1));
    GameObject* c = object("c", Vec3(0, 0.5f, 0));
    addSphere(c, 1.0f, true);
    // A static capsule walked by its transform through the area (a goblin going to its slot).
    GameObject* walker = object("walker", Vec3(-4, 0, 0));
    addCapsule(walker, 0.22f, 0.7f);
    std::vector<Recorder*> recs{record(a), record(b), record(c), record(walker)};
    for (int i = 0; i < 80; ++i) {
        walker->transform().translate(Vec3(0.1f, 0, 0));
        t.step();
    }
    for (Recorder* r : recs)
        EXPECT_TRUE(r->events.empty()) << r->gameObject().name();
    EXPECT_EQ(physics().stats().contactPairs, 0);
}

// What two overlapping colliders report, by what they belong to.
TEST_F(PhysicsContacts, ContactRuleByKindOfParties) {
    enum Kind { Static, Kinematic, Dynamic, Controller };
    struct Case {
        Kind a;
        bool aTrigger;
        Kind b;
        bool bTrigger;
        const char* expect;  // first event heard by a, or "" for nothing
    };
    const Case cases[] = {
        {Static, false, Static, true, ""},         {Static, true, Static, true, ""},
        {Kinematic, false, Static, false, ""},     {Kinematic, false, Static, true, "TE"},
        {Kinematic, true, Static, false, "TE"},    {Kinematic, false, Kinematic, false, ""},
        {Kinematic, true, Kinematic, false, "TE"}, {Controller, false, Static, false, ""},
        {Controller, false, Static, true, "TE"},   {Dynamic, false, Static, false, "CE"},
        {Dynamic, false, Kinematic, false, "CE"},  {Dynamic, false, Static, true, "TE"},
        {Dynamic, true, Static, false, "TE"},
    };
    auto make = [](const char* name, Kind k, bool trigger, const Vec3& pos) {
        GameObject* go = object(name, pos);
        switch (k) {
            case Static:
                addBox(go, Vec3(1), trigger);
                break;
            case Kinematic:
                addBody(go, true);
                addBox(go, Vec3(1), trigger);
                break;
            case Dynamic:
                addBody(go, false, false);
                addBox(go, Vec3(1), trigger);
                break;
            case Controller:
                go->transform().translate(Vec3(0, -0.9f, 0));
                addController(go);
                break;
        }
        return go;
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        GameObject* a = make("a", c.a, c.aTrigger, Vec3(0));
        GameObject* b = make("b", c.b, c.bTrigger, Vec3(0.3f, 0.2f, 0));
        Recorder* ra = record(a);
        Recorder* rb = record(b);
        t.step(2);
        std::string firstA = ra->events.empty() ? "" : ra->events.front().what;
        std::string firstB = rb->events.empty() ? "" : rb->events.front().what;
        EXPECT_EQ(firstA, c.expect);
        EXPECT_EQ(firstB, c.expect);  // both parties hear the same kind
        destroy(a);
        destroy(b);
        t.step();
    }
}

TEST_F(PhysicsContacts, PartsOfOneBodyDoNotReportEachOther) {
    GameObject* player = object("player", Vec3(0));
    addController(player);
    GameObject* trig = object("trigger", Vec3(0, 0.9f, 0), &player->transform());
    addCapsule(trig, 0.5f, 2.0f, true);
    GameObject* hammer = object("hammer", Vec3(0, 1, 0.5f), &player->transform());
    addBox(hammer, Vec3(1), true);
    Recorder* r1 = record(player);
    Recorder* r2 = record(trig);
    Recorder* r3 = record(hammer);
    t.step(3);
    EXPECT_TRUE(r1->events.empty());
    EXPECT_TRUE(r2->events.empty());
    EXPECT_TRUE(r3->events.empty());
}

// Ways to end a contact while it lasts; the survivor hears exactly one exit.
TEST_F(PhysicsContacts, EndingAContactMidwayGivesOneExit) {
    struct Case {
        const char* name;
        std::function<void(GameObject* area, Collider* areaCollider)> end;
        bool areaSideHearsExit;  // the area's own (still active) components hear the exit too
        bool canRestore;
    };
    const Case cases[] = {
        {"collider disabled", [](GameObject*, Collider* c) { c->setEnabled(false); }, true, true},
        {"object deactivated", [](GameObject* a, Collider*) { a->setActive(false); }, false, true},
        {"parent deactivated",
         [](GameObject* a, Collider*) { a->transform().parent()->gameObject().setActive(false); }, false,
         true},
        {"object destroyed", [](GameObject* a, Collider*) { destroy(a); }, false, false},
        {"collider destroyed", [](GameObject*, Collider* c) { destroy(c); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = object("holder", Vec3(0));
        GameObject* area = object("area", Vec3(0), &holder->transform());
        Collider* areaCollider = addBox(area, Vec3(3), true);
        Recorder* areaRec = record(area);
        GameObject* mover = object("mover", Vec3(0));
        addBody(mover, true);
        addSphere(mover, 0.5f);
        Recorder* moverRec = record(mover);
        t.step(3);
        ASSERT_EQ(moverRec->count("TE"), 1);
        c.end(area, areaCollider);
        t.step(3);
        EXPECT_EQ(moverRec->count("TE"), 1);
        EXPECT_EQ(moverRec->count("TX"), 1);
        if (c.areaSideHearsExit) {
            EXPECT_EQ(areaRec->count("TX"), 1);
        }
        if (c.canRestore) {
            // Switching back on is a fresh contact.
            areaCollider->setEnabled(true);
            holder->setActive(true);
            area->setActive(true);
            t.step(2);
            EXPECT_EQ(moverRec->count("TE"), 2);
            EXPECT_EQ(moverRec->count("TX"), 1);
        }
        destroy(holder);
        destroy(mover);
        t.step();
    }
}

TEST_F(PhysicsContacts, MoverDisabledMidContactEndsItForTheArea) {
    GameObject* area = object("area", Vec3(0));
    addBox(area, Vec3(3), true);
    Recorder* areaRec = record(area);
    GameObject* mover = object("mover", Vec3(0));
    addBody(mover, true);
    addSphere(mover, 0.5f);
    t.step(2);
    mover->setActive(false);
    t.step(2);
    EXPECT_EQ(areaRec->count("TE"), 1);
    EXPECT_EQ(areaRec->count("TX"), 1);
    mover->setActive(true);
    t.step(2);
    EXPECT_EQ(areaRec->count("TE"), 2);
}

TEST_F(PhysicsContacts, OrderIsExitsThenEntersThenStaysEachByCreationOrder) {
    // Areas made in the order c, a, b; a mover jumps between them.
    GameObject* areaC = object("c", Vec3(20, 0, 0));
    addBox(areaC, Vec3(2), true);
    GameObject* areaA = object("a", Vec3(20, 0, 0));
    addBox(areaA, Vec3(2), true);
    GameObject* areaB = object("b", Vec3(20, 0, 0));
    addBox(areaB, Vec3(2), true);
    GameObject* old = object("old", Vec3(0, 0, 0));
    addBox(old, Vec3(2), true);
    GameObject* mover = object("mover", Vec3(0));
    addBody(mover, true);
    addSphere(mover, 0.5f);
    record(mover);
    t.step(2);
    journal().clear();
    // One step: leave "old", enter all three.
    mover->transform().setPosition(Vec3(20, 0, 0));
    t.step();
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"mover TX old", "mover TE c", "mover TE a", "mover TE b"}));
    journal().clear();
    t.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"mover TS c", "mover TS a", "mover TS b"}));
}

// Deactivates whatever it touches.
class Zapper : public Component {
public:
    void onTriggerEnter(Collider& other) override { other.gameObject().setActive(false); }
};
// Destroys itself and spawns a fresh trigger where it was.
class Spawner : public Component {
public:
    int spawned = 0;
    void onTriggerEnter(Collider&) override {
        if (spawned++) return;
        GameObject* fresh = object("fresh", transform().position());
        addBox(fresh, Vec3(2), true);
        record(fresh);
        destroy(&gameObject());
    }
};
// Disables its own collider as soon as it is touched.
class SelfOff : public Component {
public:
    void onTriggerEnter(Collider&) override { getComponent<Collider>()->setEnabled(false); }
};

TEST_F(PhysicsContacts, CallbacksMayChangeTheSceneDuringDispatch) {
    GameObject* zap = object("zap", Vec3(0));
    addBox(zap, Vec3(2), true);
    zap->addComponent<Zapper>();
    GameObject* spawn = object("spawn", Vec3(10, 0, 0));
    addBox(spawn, Vec3(2), true);
    spawn->addComponent<Spawner>();
    GameObject* off = object("off", Vec3(20, 0, 0));
    addBox(off, Vec3(2), true);
    off->addComponent<SelfOff>();
    Recorder* offRec = record(off);

    // Two movers enter the zapper in the same step; both are switched off mid-dispatch.
    std::vector<GameObject*> movers;
    std::vector<Recorder*> recs;
    for (int i = 0; i < 2; ++i) {
        std::string name = "m";  // built in two steps: GCC 12 -O3 warns (falsely) on "m" + to_string
        name += std::to_string(i);
        GameObject* m = object(name, Vec3(-3, 0, 0));
        addBody(m, true);
        addSphere(m, 0.3f);
        movers.push_back(m);
        recs.push_back(record(m));
    }
    t.step();
    for (GameObject* m : movers)
        m->transform().setPosition(Vec3(0));
    t.step(2);
    for (GameObject* m : movers)
        EXPECT_FALSE(m->activeSelf());
    // Whoever heard an enter heard its exit; nobody heard an exit without an enter.
    for (Recorder* r : recs)
        EXPECT_EQ(r->count("TE"), r->count("TX")) << r->gameObject().name();

    // A mover runs into the spawner: it dies, a fresh trigger takes its place.
    movers[0]->setActive(true);
    movers[0]->transform().setPosition(Vec3(10, 0, 0));
    t.step(3);
    EXPECT_EQ(recs[0]->count("TE", "spawn"), 1);
    EXPECT_EQ(recs[0]->count("TX", "spawn"), 1);  // it went away at the end of the frame
    EXPECT_EQ(recs[0]->count("TE", "fresh"), 1);
    EXPECT_EQ(recs[0]->count("TX", "fresh"), 0);

    // A trigger that switches itself off on contact: its object hears the enter and then the
    // exit; the mover, whose turn came after the contact had already ended, hears neither.
    movers[0]->transform().setPosition(Vec3(20, 0, 0));
    t.step(3);
    EXPECT_EQ(offRec->count("TE"), 1);
    EXPECT_EQ(offRec->count("TX"), 1);
    EXPECT_EQ(offRec->events.front().what, "TE");
    EXPECT_EQ(recs[0]->count("TE", "off"), 0);
    EXPECT_EQ(recs[0]->count("TX", "off"), 0);
}

// Switches other colliders off from its object's stay notification, once, in the given step.
class StaySwitcher : public Component {
public:
    int staysLeft = 0;
    std::vector<Collider*> targets;
    void onTriggerStay(Collider&) override {
        if (staysLeft-- != 0) return;
        for (Collider* c : targets)
            c->setEnabled(false);
    }
};

// Stays walk the known pairs in place; ending pairs before and after the current one from a
// stay callback must neither repeat nor skip a pair, whether the pairs rest or move.
TEST_F(PhysicsContacts, StayCallbacksEndingOtherPairsLeaveTheRestOneStayEach) {
    for (const bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "movers moving" : "movers at rest");
        GameObject* area = object("area", Vec3(0));
        addBox(area, Vec3(6), true);
        record(area);
        std::vector<GameObject*> movers;
        std::vector<Collider*> spheres;
        for (int i = 0; i < 5; ++i) {
            std::string name = "m";
            name += std::to_string(i);
            GameObject* m = object(name, Vec3(float(i) - 2.0f, 0, 0));
            addBody(m, true);
            spheres.push_back(addSphere(m, 0.3f));
            record(m);
            movers.push_back(m);
        }
        auto* switcher = movers[2]->addComponent<StaySwitcher>();
        switcher->staysLeft = 3;
        switcher->targets = {spheres[0], spheres[4]};
        auto wiggle = [&](int step) {
            if (!moving) return;
            for (GameObject* m : movers)
                m->transform().translate(Vec3(0, step % 2 ? 0.01f : -0.01f, 0));
        };
        for (int i = 0; i < 4; ++i) {
            wiggle(i);
            t.step();
        }
        journal().clear();
        wiggle(4);
        t.step();  // the fourth stay: m0 and m4 go mid-walk
        EXPECT_EQ(journal(),
                  (std::vector<std::string>{"area TS m0", "m0 TS area", "area TS m1", "m1 TS area",
                                            "area TS m2", "m2 TS area", "area TX m0", "m0 TX area",
                                            "area TX m4", "m4 TX area", "area TS m3", "m3 TS area"}));
        journal().clear();
        wiggle(5);
        t.step();
        EXPECT_EQ(journal(), (std::vector<std::string>{"area TS m1", "m1 TS area", "area TS m2", "m2 TS area",
                                                       "area TS m3", "m3 TS area"}));
        destroy(area);
        for (GameObject* m : movers)
            destroy(m);
        t.step();
    }
}

// Moves an object from its update, as an army moves goblins into formation.
class Walker : public Component {
public:
    Vec3 step{0.0f};
    void update() override { transform().translate(step); }
};

TEST_F(PhysicsContacts, CollidersMovedByTransformAreSeenAtTheirCurrentPose) {
    GameObject* player = object("player", Vec3(0));
    addController(player);
    GameObject* area = object("close", Vec3(0, 1.2f, 1.2f), &player->transform());
    addSphere(area, 1.7f, true);
    Recorder* rec = record(area);
    GameObject* goblin = object("goblin", Vec3(0, 1.2f, 6));
    addCapsule(goblin, 0.22f, 0.7f);
    goblin->addComponent<Walker>()->step = Vec3(0, 0, -0.1f);
    int frameOfEnter = -1;
    for (int i = 1; i <= 60 && frameOfEnter < 0; ++i) {
        t.step();
        if (rec->count("TE", "goblin")) frameOfEnter = i;
    }
    // Level with the sphere's centre (z = 1.2, radius 1.7) the capsule (radius 0.22) touches
    // once z <= 3.12, which the walker reaches in its 29th update; the next frame's step sees it.
    EXPECT_EQ(frameOfEnter, 30);
}

TEST_F(PhysicsContacts, UnmovedCollidersCostNoPoseUpdate) {
    std::vector<GameObject*> goblins;
    for (int i = 0; i < 100; ++i) {
        GameObject* g = object("g", Vec3(float(i % 10), 0, float(i / 10)));
        addCapsule(g, 0.22f, 0.7f);
        goblins.push_back(g);
    }
    t.step(2);
    EXPECT_EQ(physics().stats().posesSynced, 0);
    goblins[42]->transform().translate(Vec3(0, 0, 0.5f));
    t.step();
    EXPECT_EQ(physics().stats().posesSynced, 1);
    EXPECT_EQ(physics().stats().colliders, 100);
}

// The sync looks only at colliders whose transforms flagged a change; every way a transform
// can move must flag it, however its matrices were read in between.
TEST_F(PhysicsContacts, CollidersFollowEveryWayTheirTransformsMove) {
    struct Case {
        const char* name;
        // Moves the mover (a kinematic sphere under `holder`, itself under `top`) to x = 5.
        std::function<void(GameObject* top, GameObject* holder, GameObject* mover)> move;
    };
    const Case cases[] = {
        {"by its own transform",
         [](GameObject*, GameObject*, GameObject* m) { m->transform().translate(Vec3(5, 0, 0)); }},
        {"by its grandparent",
         [](GameObject* top, GameObject*, GameObject*) { top->transform().translate(Vec3(5, 0, 0)); }},
        {"by its parent, read in between, moved twice",
         [](GameObject*, GameObject* holder, GameObject*) {
             holder->transform().translate(Vec3(2, 0, 0));
             (void)holder->transform().position();  // the parent fresh, the mover still stale
             holder->transform().translate(Vec3(3, 0, 0));
         }},
        {"by its grandparent after the mover was read",
         [](GameObject* top, GameObject*, GameObject* m) {
             top->transform().translate(Vec3(1, 0, 0));
             (void)m->transform().position();
             top->transform().translate(Vec3(4, 0, 0));
         }},
        {"reparented under a moved object",
         [](GameObject*, GameObject*, GameObject* m) {
             GameObject* other = object("other", Vec3(5, 0, 0));
             m->transform().setParent(&other->transform(), false);
         }},
        {"its second collider switched off first",
         [](GameObject*, GameObject*, GameObject* m) {
             m->getComponents<SphereCollider>().back()->setEnabled(false);
             m->transform().translate(Vec3(5, 0, 0));
         }},
        {"switched off and on again",
         [](GameObject*, GameObject*, GameObject* m) {
             m->getComponent<SphereCollider>()->setEnabled(false);
             m->getComponent<SphereCollider>()->setEnabled(true);
             m->transform().translate(Vec3(5, 0, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* area = object("area", Vec3(5, 0, 0));
        addBox(area, Vec3(1), true);
        Recorder* rec = record(area);
        GameObject* top = object("top", Vec3(0));
        GameObject* holder = object("holder", Vec3(0), &top->transform());
        GameObject* mover = object("mover", Vec3(0), &holder->transform());
        addBody(mover, true);
        addSphere(mover, 0.3f);
        addSphere(mover, 0.2f);
        t.step(2);
        c.move(top, holder, mover);
        t.step();
        int on = 0;  // each collider of the mover is a pair of its own
        for (SphereCollider* sphere : mover->getComponents<SphereCollider>())
            on += sphere->enabled() ? 1 : 0;
        EXPECT_EQ(rec->count("TE", "mover"), on);
        EXPECT_GE(on, 1);
        destroy(area);
        if (GameObject* root = &mover->transform().root().gameObject(); root != top) destroy(root);
        destroy(top);
        t.step();
    }
}

TEST_F(PhysicsContacts, RuntimeChangesOfShapeCentreAndTriggerFlag) {
    GameObject* mover = object("mover", Vec3(0));
    addBody(mover, true);
    addSphere(mover, 0.5f);
    Recorder* rec = record(mover);
    GameObject* parent = object("parent", Vec3(2.5f, 0, 0));
    GameObject* area = object("area", Vec3(0), &parent->transform());
    BoxCollider* box = addBox(area, Vec3(1), true);
    t.step(2);
    EXPECT_EQ(rec->count("TE"), 0);

    box->setSize(Vec3(4.5f, 1, 1));  // now reaches x = 0.25
    t.step();
    EXPECT_EQ(rec->count("TE"), 1);

    box->setCenter(Vec3(2, 0, 0));  // moved away
    t.step();
    EXPECT_EQ(rec->count("TX"), 1);

    parent->transform().setLocalScale(Vec3(2, 1, 1));  // centre at 6.5, half width 4.5: reaches 2
    t.step();
    EXPECT_EQ(rec->count("TE"), 1);
    box->setCenter(Vec3(-0.5f, 0, 0));  // centre at 1.5 after scaling: reaches -3
    t.step();
    EXPECT_EQ(rec->count("TE"), 2);

    // Solid now: a kinematic body and a static box report nothing, so the trigger contact ends.
    box->setIsTrigger(false);
    t.step();
    EXPECT_EQ(rec->count("TX"), 2);
    box->setIsTrigger(true);
    t.step();
    EXPECT_EQ(rec->count("TE"), 3);
}

TEST_F(PhysicsContacts, RecordsOfRemovedCollidersServeOthersOfAnyShape) {
    GameObject* mover = object("mover", Vec3(1.6f, 0, 0));
    addBody(mover, true);
    addSphere(mover, 0.2f);
    Recorder* rec = record(mover);
    GameObject* ball = object("ball", Vec3(0));
    SphereCollider* sphere = addSphere(ball, 0.5f, true);
    t.step();
    EXPECT_EQ(rec->count("TE"), 0);  // 1.6 - 0.2 lies beyond 0.5

    // Switched off, the sphere leaves its record (and Bullet shape) to the next collider: a box
    // that reaches x = 1.5, which must be built as a box.
    sphere->setEnabled(false);
    GameObject* wall = object("wall", Vec3(0));
    addBox(wall, Vec3(3.0f, 1, 1), true);
    t.step();
    EXPECT_EQ(rec->count("TE", "wall"), 1);

    // Back on, the sphere is its own size again, and follows a change of it.
    sphere->setEnabled(true);
    t.step();
    EXPECT_EQ(rec->count("TE", "ball"), 0);
    sphere->setRadius(1.5f);
    t.step();
    EXPECT_EQ(rec->count("TE", "ball"), 1);
    sphere->setEnabled(false);
    t.step();
    EXPECT_EQ(rec->count("TX", "ball"), 1);
    EXPECT_EQ(rec->count("TX", "wall"), 0);
}

TEST_F(PhysicsContacts, DeepContainmentIsAnOverlapForEveryShapePair) {
    using Make = std::function<void(GameObject*, bool big)>;
    const std::pair<const char*, Make> shapes[] = {
        {"box", [](GameObject* g, bool big) { addBox(g, big ? Vec3(10) : Vec3(0.5f), big); }},
        {"sphere", [](GameObject* g, bool big) { addSphere(g, big ? 5.0f : 0.3f, big); }},
        {"capsule",
         [](GameObject* g, bool big) { addCapsule(g, big ? 3.0f : 0.22f, big ? 10.0f : 0.7f, big); }},
    };
    for (const auto& [outerName, outer] : shapes)
        for (const auto& [innerName, inner] : shapes) {
            SCOPED_TRACE(std::string(innerName) + " inside " + outerName);
            GameObject* big = object("big", Vec3(0));
            outer(big, true);
            GameObject* small = object("small", Vec3(0.4f, -0.3f, 0.2f));
            addBody(small, true);
            inner(small, false);
            Recorder* rec = record(small);
            t.step(2);
            EXPECT_EQ(rec->count("TE"), 1);
            EXPECT_EQ(rec->count("TS"), 1);
            destroy(big);
            destroy(small);
            t.step();
        }
}

}  // namespace
