// The first area's frame with the economy's screens at work: the HUD up, the store panel shown
// at the forge, and eight coins always in flight to the counter (restarted before they land),
// beside the same frame with the start panel only.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Scenes.h"
#include "core/Services.h"
#include "platform/app/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/StaticReset.h"
#include "platform/headless/HeadlessBackend.h"
#include "player/TriggerPlayer.h"
#include "presentation/MoneyCollectionVfx.h"
#include "presentation/UiManager.h"

namespace {

std::unique_ptr<eng::Engine> firstArea(eng::HeadlessBackend** backend) {
    eng::Log::setConsoleLevel(eng::LogLevel::Warning);
    eng::StaticReset::resetAll();
    auto b = std::make_unique<eng::HeadlessBackend>();
    *backend = b.get();
    auto engine = std::make_unique<eng::Engine>(std::move(b));
    content::GameOptions options;
    engine->scenes().addScene("All Levels", [options] { content::buildAllLevels(options); });
    engine->start(0);
    for (int i = 0; i < 120; ++i)
        engine->step(1.0 / 60.0);  // armies spawned and settled
    return engine;
}

void BM_FirstAreaStartPanel(benchmark::State& state) {
    eng::HeadlessBackend* backend = nullptr;
    auto engine = firstArea(&backend);
    for (auto _ : state)
        engine->step(1.0 / 60.0);
    state.counters["uiQuads"] = static_cast<double>(backend->lastFrame().ui.quads.size());
}
BENCHMARK(BM_FirstAreaStartPanel)->Unit(benchmark::kMicrosecond);

void BM_FirstAreaStoreAndCoinFlight(benchmark::State& state) {
    eng::HeadlessBackend* backend = nullptr;
    auto engine = firstArea(&backend);
    game::UIService::Instance->uiManager->OnStartBtnClicked();
    game::TriggerPlayer::OnShopAreaTriggered.raise();
    game::MoneyCollectionVfx& coins = game::FxService::Instance->MoneyCollectionVfx.require();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 40 == 0) coins.PlayCollectVfx();  // before the first coin can land
        engine->step(1.0 / 60.0);
    }
    state.counters["coinsInFlight"] = coins.CoinsInFlight();
    state.counters["uiQuads"] = static_cast<double>(backend->lastFrame().ui.quads.size());
    state.counters["uiTexts"] = static_cast<double>(backend->lastFrame().ui.texts.size());
}
BENCHMARK(BM_FirstAreaStoreAndCoinFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
