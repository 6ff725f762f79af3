// Channels: order, owner/key leave, snapshot raise, dead owners.
#include <gtest/gtest.h>

#include <vector>

#include "platform/events/Channel.h"
#include "platform/scene/World.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

struct Owner : Trackable {};

TEST(Channel, RaisesInJoinOrderAndLeavesByOwnerAndKey) {
    Channel<int> ch;
    Owner a, b;
    std::vector<std::string> got;
    ch.join(a, "f", [&](int v) { got.push_back("a.f" + std::to_string(v)); });
    ch.join(b, "f", [&](int v) { got.push_back("b.f" + std::to_string(v)); });
    ch.join(a, "g", [&](int v) { got.push_back("a.g" + std::to_string(v)); });
    ch.raise(1);
    ch.leave(a, "f");  // only a's "f"; b's "f" and a's "g" stay
    ch.raise(2);
    EXPECT_EQ(got, (std::vector<std::string>{"a.f1", "b.f1", "a.g1", "b.f2", "a.g2"}));
    ch.leave(a, "nothing");  // unknown key: no change
    EXPECT_EQ(ch.size(), 2u);
}

TEST(Channel, JoinAndLeaveDuringRaiseAffectTheNextRaise) {
    Channel<> ch;
    Owner a, b;
    int aCalls = 0, bCalls = 0;
    ch.join(a, "x", [&] {
        ++aCalls;
        ch.leave(a, "x");
        ch.join(b, "y", [&] { ++bCalls; });
    });
    ch.raise();
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
    ch.raise();
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1);
}

// "a1" for ("a", 1). Appended: GCC 12 at -O3 misreads "a" + std::to_string(v) (a -Wrestrict
// false positive that stops a release build with the tests).
std::string tagged(const char* who, int v) {
    std::string s(who);
    s += std::to_string(v);
    return s;
}

// A raise walks the list as it stood when the raise began: a callback that leaves shifts
// nothing under the walk, and one that joins waits for the next raise.
TEST(Channel, ARaiseKeepsItsOwnSnapshotWhateverTheCallbacksDo) {
    Channel<int> ch;
    Owner a, b, c, d;
    std::vector<std::string> got;
    ch.join(a, "x", [&](int v) {
        got.push_back(tagged("a", v));
        ch.leave(a, "x");  // leaves first, with two still to come in this raise
    });
    ch.join(b, "x", [&](int v) {
        got.push_back(tagged("b", v));
        ch.join(d, "x", [&](int w) { got.push_back(tagged("d", w)); });
    });
    ch.join(c, "x", [&](int v) { got.push_back(tagged("c", v)); });
    ch.raise(1);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "c1"}));
    got.clear();
    ch.raise(2);  // a is gone; d, joined during the first raise, runs now (and b joins another)
    EXPECT_EQ(got, (std::vector<std::string>{"b2", "c2", "d2"}));
}

// The same when the leaver is not the one that is running: a later callback taken out during a
// raise still runs in that raise, and nothing after it is skipped.
TEST(Channel, LeavingALaterCallbackDuringARaiseSkipsNothing) {
    Channel<> ch;
    Owner a, b, c;
    std::vector<std::string> got;
    ch.join(a, "x", [&] {
        got.push_back("a");
        ch.leave(b, "x");
    });
    ch.join(b, "x", [&] { got.push_back("b"); });
    ch.join(c, "x", [&] { got.push_back("c"); });
    ch.raise();
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c"}));
    got.clear();
    ch.raise();
    EXPECT_EQ(got, (std::vector<std::string>{"a", "c"}));
}

TEST(Channel, DeadOwnersAreSkippedAndDropped) {
    Channel<> ch;
    int calls = 0;
    {
        Owner gone;
        ch.join(gone, "x", [&] { ++calls; });
    }
    Owner alive;
    ch.join(alive, "x", [&] { ++calls; });
    ch.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ch.size(), 1u);
}

TEST(Channel, ComponentOwnerDiesWithItsObject) {
    test::TestEngine t{false};
    t.start();
    static Channel<> ch;
    ch.clear();
    int calls = 0;
    struct C : Component {};
    auto* c = GameObject::create("c")->addComponent<C>();
    ch.join(c, "x", [&] { ++calls; });
    destroy(&c->gameObject());
    t.step();
    ch.raise();
    EXPECT_EQ(calls, 0);
}

TEST(Channel, RegistryEmptiesEveryChannel) {
    Channel<int> a;
    Channel<> b;
    a.join(nullptr, "k", [](int) {});
    b.join(nullptr, "k", [] {});
    ChannelRegistry::clearAll();
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());
}

TEST(Channel, AThrowingCallbackDoesNotStopTheOthers) {
    Channel<> ch;
    int calls = 0;
    ch.join(nullptr, "bad", [] { throw std::runtime_error("x"); });
    ch.join(nullptr, "good", [&] { ++calls; });
    ch.raise();
    EXPECT_EQ(calls, 1);
}

}  // namespace
