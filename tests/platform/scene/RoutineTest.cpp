// Timed routines and delayed calls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;

    Runner() {
        defineOperation("Ping", [this] { log.push_back("ping@" + std::to_string(Time::frameCount())); });
    }

    Routine waits() {
        log.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{1.0f};
        log.push_back("seconds@" + std::to_string(Time::frameCount()));
        co_await WaitNextFrame{};
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("until@" + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame{};
        log.push_back("eof@" + std::to_string(Time::frameCount()));
    }

    Routine forever() {
        for (;;) {
            log.push_back("tick");
            co_await WaitNextFrame{};
        }
    }

    Routine realtime() {
        co_await WaitForSecondsRealtime{0.5f};
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
};

struct RoutineFixture : ::testing::Test {
    test::TestEngine t{false};
    Runner* r = nullptr;
    void SetUp() override {
        t.start();
        r = GameObject::create("r")->addComponent<Runner>();
    }
};

TEST_F(RoutineFixture, WaitsResumeInTheirFrames) {
    t.step();  // frame 1
    r->startRoutine(r->waits());
    EXPECT_EQ(r->log.back(), "begin@1");
    t.step(9, 0.1);  // frames 2..10: clock up to 0.9167 (< 1 + 0.0167)
    EXPECT_EQ(r->log.size(), 1u);
    t.step(1, 0.1);  // frame 11: 1.0167
    EXPECT_EQ(r->log.back(), "seconds@11");
    t.step();
    EXPECT_EQ(r->log.back(), "next@12");
    t.step(2);
    EXPECT_EQ(r->log.back(), "next@12");
    r->flag = true;
    t.step();
    // WaitUntil resumes after Update, then the end-of-frame wait ends in the same frame.
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin@1", "seconds@11", "next@12", "until@15", "eof@15"}));
}

TEST_F(RoutineFixture, WaitOfExactFramesIsNotLostToRounding) {
    t.step();
    r->startRoutine(r->waits());
    t.step(59);  // 59 frames of 1/60 s: one second after the start frame is frame 61
    EXPECT_EQ(r->log.size(), 1u);
    t.step();
    EXPECT_EQ(r->log.back(), "seconds@61");
}

TEST_F(RoutineFixture, RealtimeWaitIgnoresTimeScale) {
    Time::setTimeScale(0.0f);
    t.step();
    r->startRoutine(r->realtime());
    t.step(30);
    EXPECT_EQ(r->log.back(), "real@31");
}

TEST_F(RoutineFixture, StopAndDeactivationEndRoutines) {
    t.step();
    RoutineId id = r->startRoutine(r->forever());
    t.step(2);
    EXPECT_EQ(r->log.size(), 3u);
    r->stopRoutine(id);
    t.step(2);
    EXPECT_EQ(r->log.size(), 3u);

    r->startRoutine(r->forever());
    r->gameObject().setActive(false);  // deactivating the object stops its routines
    r->gameObject().setActive(true);
    t.step(2);
    EXPECT_EQ(r->log.size(), 4u);
}

TEST_F(RoutineFixture, RoutinesEndWithTheirComponent) {
    t.step();
    r->startRoutine(r->forever());
    EXPECT_EQ(t.engine().scheduler().routineCount(), 1u);
    destroy(&r->gameObject());
    t.step(2);
    EXPECT_EQ(t.engine().scheduler().routineCount(), 0u);
}

TEST_F(RoutineFixture, DelayedCallsByNameAndCancel) {
    t.step();
    r->invoke("Ping", 0.1f);
    EXPECT_TRUE(r->isInvoking("Ping"));
    t.step(5);
    EXPECT_TRUE(r->log.empty());
    t.step();  // 6 frames after frame 1: clock 0.1167 >= 0.0167 + 0.1
    EXPECT_EQ(r->log, (std::vector<std::string>{"ping@7"}));
    EXPECT_FALSE(r->isInvoking("Ping"));

    r->invoke("Ping", 0.1f);
    r->cancelInvoke("Ping");
    t.step(10);
    EXPECT_EQ(r->log.size(), 1u);

    LogCapture logs;
    r->invoke("Missing", 0.0f);
    t.step();
    EXPECT_TRUE(logs.contains("Missing"));
}

// A delayed call that hides an object (which stops that object's routines) while more calls
// are due in the same frame: every one of them still runs, once.
TEST_F(RoutineFixture, ADelayedCallThatDeactivatesAnObjectLeavesTheOtherCallsDue) {
    auto* panel = GameObject::create("panel")->addComponent<Runner>();
    auto* a = GameObject::create("a")->addComponent<Runner>();
    auto* b = GameObject::create("b")->addComponent<Runner>();
    auto* c = GameObject::create("c")->addComponent<Runner>();
    a->defineOperation("Hide", [panel, a] {
        a->log.push_back("hide");
        panel->gameObject().setActive(false);
    });
    t.step();
    panel->startRoutine(panel->forever());
    r->invoke("Ping", 0.0f);  // done before the others are due: the stop may sweep it away
    t.step();
    a->invoke("Hide", 0.1f);
    b->invoke("Ping", 0.1f);
    c->invoke("Ping", 0.1f);
    t.step(10);
    EXPECT_EQ(a->log, std::vector<std::string>{"hide"});
    EXPECT_EQ(b->log.size(), 1u);
    EXPECT_EQ(c->log.size(), 1u);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(RoutineFixture, ADelayedCallThatDeactivatesAnObjectLeavesTheOtherCallsInPlace) {
    // Deactivating stops the object's routines; done in a delayed call, that must not shuffle
    // the calls still to be walked in the same pass.
    t.step();
    auto* other = GameObject::create("other")->addComponent<Runner>();
    other->startRoutine(other->forever());
    r->defineOperation("Hide", [other] { other->gameObject().setActive(false); });
    r->invoke("Ping", 0.05f);
    r->invoke("Ping", 0.0f);  // done in the first pass: compacting would move the ones after it
    r->invoke("Hide", 0.05f);
    r->invoke("Ping", 0.05f);
    other->invoke("Ping", 0.05f);  // its owner goes inactive first, the call still comes (calls survive)
    t.step(4);
    EXPECT_EQ(r->log, (std::vector<std::string>{"ping@2", "ping@4", "ping@4"}));
    EXPECT_EQ(other->log.back(), "ping@4");
}

}  // namespace
