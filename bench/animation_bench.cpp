// Cost of the animator for a crowd of idle goblins (one looping single-curve clip each), and of
// a crowd of running tweens, measured on the headless engine.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/animation/GoblinAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/base/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace {

// Owns the engine for a whole benchmark run, so each benchmark keeps its Crowd as a local that
// outlives the timed loop.
struct Crowd {
    std::unique_ptr<eng::Engine> engine;
    explicit Crowd(int goblins) {
        eng::Log::setConsoleLevel(eng::LogLevel::Error);
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::HeadlessBackend>());
        engine->start();
        for (int i = 0; i < goblins; ++i) {
            eng::GameObject* g = eng::GameObject::create("Goblin");
            // Lays the goblins out in rows of 40, one unit apart: i = 85 stands at x = 5, z = 2,
            // and 1600 goblins fill a 40 x 40 square.
            g->transform().setPosition(eng::Vec3(float(i % 40), 0.0f, float(i / 40)));
            eng::GameObject::create("Body", &g->transform());
            auto* a = g->addComponent<eng::Animator>();
            a->setController(content::GoblinAnimation::shared());
            // The start offset stays below 1 and repeats after 97 goblins: i = 100 gives 3/97,
            // about 0.03.
            a->play("Idle", float(i % 97) / 97.0f);  // out of step, as a real crowd
        }
        engine->step(1.0 / 60.0);  // binds every animator
    }
};

void BM_IdleGoblinsAnimatorPass(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    auto& animators = eng::AnimatorSystem::current();
    // Calls the animator pass directly instead of stepping the engine, so the rest of the frame
    // stays out of the figure.
    for (auto _ : state)
        animators.onTweens(1.0f / 60.0f, 1.0f / 60.0f);
    // Counts one item per goblin per pass: 10 iterations at 1600 goblins make 16000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IdleGoblinsAnimatorPass)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_IdleGoblinsWholeFrame(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state)
        crowd.engine->step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IdleGoblinsWholeFrame)->Arg(1600)->Unit(benchmark::kMicrosecond);

void BM_PingPongTweens(benchmark::State& state) {
    // With zero goblins the constructor still starts the engine and steps it once, but adds no
    // animators.
    Crowd crowd(0);
    for (int i = 0; i < state.range(0); ++i) {
        eng::GameObject* g = eng::GameObject::create("Bob");
        // One leg lasts 0.5 s, 30 passes at 1/60 s; ping-pong turns it back instead of ending it
        // there.
        eng::Tweens::moveY(g->transform(), 1.0f, 0.5f).setEase(eng::Ease::InOutSine).pingPong();
    }
    auto& tweens = eng::TweenSystem::current();
    for (auto _ : state)
        tweens.onTweens(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PingPongTweens)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
