// Cost of one fixed physics step in a crowded level: 2000 static goblin capsules standing in
// formation, and the player (character controller with a trigger capsule, a close-area sphere
// and a hammer box) walking through them, moved by the controller once per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/app/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace eng;

// Owns the engine and, through it, the crowd. player and goblins are plain pointers that a
// benchmark uses only while its Level is alive.
struct Level {
    std::unique_ptr<Engine> engine;
    CharacterController* player = nullptr;
    std::vector<GameObject*> goblins;

    explicit Level(int goblinCount) {
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        engine->start();
        GameObject* ground = GameObject::create("ground");
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0, where the goblins
        // (centre 0.35, height 0.7) stand.
        ground->transform().setPosition(Vec3(0, -0.5f, 0));
        ground->addComponent<BoxCollider>()->setSize(Vec3(200, 1, 200));
        // Goblins 0.7 m apart in a square block, with a walkway through the middle.
        int side = static_cast<int>(std::ceil(std::sqrt(float(goblinCount))));
        // For 2000 goblins side is 45: 44 full rows and a last one of 20. x and z run from -22.5 *
        // 0.7 = -15.75 to 21.5 * 0.7 = 15.05.
        for (int i = 0; i < goblinCount; ++i) {
            GameObject* g = GameObject::create("goblin");
            g->setTag("Enemy");
            float x = (float(i % side) - side * 0.5f) * 0.7f;
            float z = (float(i / side) - side * 0.5f) * 0.7f;
            // Clears the walkway by pushing the middle columns outwards. With side 45 those at
            // ±0.35 and ±1.05 land on ±1.55 and ±2.25, in between the columns already at ±1.75 and
            // ±2.45.
            if (std::fabs(x) < 1.2f) x += x < 0 ? -1.2f : 1.2f;
            g->transform().setPosition(Vec3(x, 0.35f, z));
            auto* c = g->addComponent<CapsuleCollider>();
            c->setRadius(0.22f);
            c->setHeight(0.7f);
            goblins.push_back(g);
        }
        GameObject* p = GameObject::create("player");
        p->setTag("Player");
        player = p->addComponent<CharacterController>();
        player->setRadius(0.4f);
        player->setHeight(1.8f);
        player->setCenter(Vec3(0, 0.9f, 0));
        GameObject* body = GameObject::create("trigger", &p->transform());
        body->transform().setLocalPosition(Vec3(0, 0.9f, 0));
        auto* cap = body->addComponent<CapsuleCollider>();
        cap->setRadius(0.45f);
        cap->setHeight(1.9f);
        cap->setIsTrigger(true);
        GameObject* close = GameObject::create("close", &p->transform());
        close->transform().setLocalPosition(Vec3(0, 1.2f, 1.2f));
        auto* sphere = close->addComponent<SphereCollider>();
        // Wide enough to reach the nearest goblins, 1.55 to either side, from the middle of the
        // walkway.
        sphere->setRadius(1.7f);
        sphere->setIsTrigger(true);
        GameObject* hammer = GameObject::create("hammer", &p->transform());
        hammer->transform().setLocalPosition(Vec3(0, 0.5f, 1.0f));
        auto* box = hammer->addComponent<BoxCollider>();
        box->setSize(Vec3(0.6f, 0.6f, 1.2f));
        box->setIsTrigger(true);
        // Set after the children are attached, so they come along. The start lies outside the
        // block, whose first row is at z = -15.75.
        p->transform().setPosition(Vec3(0, 0, -20));
    }
};

void walk(Level& level, int frame) {
    // Up and down the walkway, brushing the goblins on both sides.
    float phase = float(frame % 600) / 600.0f;
    // Frames 0 to 299 go forward and 300 to 599 back, 0.1 m each: 30 m from z = -20 to about 10 if
    // nothing blocks the way, then home again.
    float dir = phase < 0.5f ? 1.0f : -1.0f;
    level.player->move(Vec3(0.02f * std::sin(float(frame) * 0.1f), 0, dir * 6.0f / 60.0f));
}

void BM_FixedStepCrowd(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    PhysicsWorld& physics = PhysicsWorld::current();
    int frame = 0;
    // Ten steps outside the timed loop, so the cost of the first ones after building the level
    // stays out of the figure.
    for (int i = 0; i < 10; ++i)
        physics.onFixedStep(1.0f / 60.0f);
    for (auto _ : state) {
        walk(level, frame++);
        physics.onFixedStep(1.0f / 60.0f);
    }
    state.counters["pairs"] = physics.stats().contactPairs;
    state.counters["colliders"] = physics.stats().colliders;
}
BENCHMARK(BM_FixedStepCrowd)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same with a hundred goblins walking to their slots by transform every frame.
void BM_FixedStepCrowdMarching(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    PhysicsWorld& physics = PhysicsWorld::current();
    int frame = 0;
    for (int i = 0; i < 10; ++i)
        physics.onFixedStep(1.0f / 60.0f);
    for (auto _ : state) {
        // 60 frames forward, then 60 back, 0.6 m each way, so the marchers never stray far from
        // their places.
        float s = (frame / 60) % 2 ? -0.01f : 0.01f;
        // A stride of 17 picks goblins from all over the block. With 2000 of them the last index
        // is 99 * 17 = 1683, so none is moved twice in a frame.
        for (int i = 0; i < 100; ++i)
            level.goblins[std::size_t(i) * 17 % level.goblins.size()]->transform().translate(Vec3(0, 0, s));
        walk(level, frame++);
        physics.onFixedStep(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FixedStepCrowdMarching)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
