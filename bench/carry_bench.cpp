// The first area in the middle of its loop: the frame time with a full stack on the player's
// back, 20 bottles waiting at the juice maker, 8 coins flying to the counter and every army of
// the level spawned, on the headless backend (CPU only).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "carry/Juicmaker.h"
#include "carry/StackController.h"
#include "content/Scenes.h"
#include "content/UiKit.h"
#include "core/CollectibleStruct.h"
#include "core/GameFlowService.h"
#include "core/PrefKeys.h"
#include "core/Services.h"
#include "platform/app/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/StaticReset.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/pool/ObjectPool.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "presentation/MoneyCollectionVfx.h"

namespace {
namespace fs = std::filesystem;

constexpr int kCapacityUpgrades = 5;  // the largest stack: 4 + 5 x 2
constexpr int kWaiting = 20;
constexpr int kCoins = 8;

// Saved so that the scene starts with the stack full and the bottles waiting, with levels.
void writeSave(int carried) {
    game::CollectibleStruct goblins, bottles;
    for (int k = 0; k < carried; ++k)
        goblins.ColorViaLvl[k] = 1 + k % 2;
    for (int k = 0; k < kWaiting; ++k)
        bottles.ColorViaLvl[k] = 1 + k % 3;
    eng::SavedFiles::writeRecord("Collectible", goblins);
    eng::SavedFiles::writeRecord("Bottle", bottles);
    eng::Prefs::setInt(game::PrefKeys::Composite(game::PrefKeys::UPGRADE, 2), kCapacityUpgrades);
    eng::Prefs::setInt(game::PrefKeys::COLLECTEDGOBLIN, carried);
    eng::Prefs::setInt(game::PrefKeys::GENERATEDJUICE, kWaiting);
    eng::Prefs::setInt(game::PrefKeys::LEVEL, 1);
}

// Coins on their way to the counter: 8 images scattering and flying for ever, as the coin
// flight moves them (until the flight itself is in the scene; then it is played instead).
void flyCoins() {
    eng::GameObject* canvas = eng::World::current().findObject("Canvas");
    if (!canvas) return;
    for (int k = 0; k < kCoins; ++k) {
        auto* coin = content::ui::image(canvas->transform(), "Coin", eng::Vec2(0.5f), eng::Vec2(0.0f),
                                        eng::Vec2(70.0f), "coin", eng::Vec4(1.0f));
        auto* rect = coin->gameObject().getComponent<eng::RectTransform>();
        const eng::Vec2 to(-400.0f + 20.0f * static_cast<float>(k), 860.0f - 10.0f * static_cast<float>(k));
        eng::Tweens::anchorPos(*rect, to, 0.25f + 0.05f * static_cast<float>(k))
            .setEase(eng::Ease::OutQuad)
            .setIgnoreTimeScale()
            .pingPong();
        eng::Tweens::localRotate(coin->transform(), eng::Vec3(0, 0, 90.0f + 10.0f * static_cast<float>(k)),
                                 0.4f)
            .setIgnoreTimeScale()
            .pingPong();
    }
}

struct FirstArea {
    fs::path folder;
    std::unique_ptr<eng::Engine> engine;

    FirstArea() {
        eng::Log::setConsoleLevel(eng::LogLevel::Warning);
        eng::StaticReset::resetAll();
        folder = fs::temp_directory_path() / ("gs-carry-bench-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::HeadlessBackend>(),
                                               eng::EngineOptions{folder});
        writeSave(4 + 2 * kCapacityUpgrades);
        content::GameOptions options;
        engine->scenes().addScene("All Levels", [options] { content::buildAllLevels(options); });
        engine->start(0);
        for (int i = 0; i < 180; ++i)
            engine->step(1.0 / 60.0);  // pool warmed, both armies spawned and settled
        game::MoneyCollectionVfx* vfx = nullptr;
        if (auto* fx = game::FxService::Instance.get()) vfx = fx->MoneyCollectionVfx.get();
        if (vfx)
            vfx->PlayCollectVfx();
        else
            flyCoins();
    }
    ~FirstArea() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_FirstAreaFullStackFrame(benchmark::State& state) {
    FirstArea area;
    eng::Engine& engine = *area.engine;
    game::StackController& stack = game::GameFlowService::Instance->StackController.require();
    for (auto _ : state)
        engine.step(1.0 / 60.0);
    state.counters["carried"] = stack.CurrentCollected()[0];
    state.counters["waiting"] = stack.JuiceMaker() ? stack.JuiceMaker()->J() : 0;
    state.counters["objects"] = static_cast<double>(engine.world().objectCount());
    state.counters["tweens"] = static_cast<double>(eng::Tweens::activeCount());
}
BENCHMARK(BM_FirstAreaFullStackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
