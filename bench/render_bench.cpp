// CPU cost of building one frame's draw lists headless: the work the renderer does on the main
// thread before any GL call. 2000 renderers is about a busy scene (crowds of characters, props
// and scenery).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiScene.h"

using namespace eng;

namespace {

struct Scene {
    std::unique_ptr<Engine> engine;
    std::vector<Transform*> movers;
    std::vector<Vec3> homes;

    explicit Scene(int renderers, int materials) {
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        auto* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition(Vec3(0, 14, -10));
        cam->transform().lookAt(Vec3(0, 0, 10));
        cam->addComponent<Camera>()->setFieldOfView(50.0f);
        std::vector<MeshPtr> meshes = {MeshBuilder::capsule(0.22f, 0.7f), MeshBuilder::sphere(0.25f),
                                       MeshBuilder::box(Vec3(0.4f, 0.2f, 0.6f)),
                                       MeshBuilder::cylinder(0.1f, 0.3f)};
        std::vector<MaterialPtr> mats;
        for (int i = 0; i < materials; ++i)
            mats.push_back(Material::create("m", Vec4(1.0f)));
        for (int i = 0; i < renderers; ++i) {
            auto* go = GameObject::create("r");
            go->transform().setPosition(
                Vec3(static_cast<float>(i % 50) * 0.2f - 5.0f, 0.0f, static_cast<float>(i / 50) * 0.6f));
            auto* r = go->addComponent<MeshRenderer>();
            r->setMesh(meshes[static_cast<std::size_t>(i) % meshes.size()]);
            r->setMaterial(mats[static_cast<std::size_t>(i) % mats.size()]);
            r->setColor(Vec4(0.5f, 0.2f, 0.8f, 1.0f));
            movers.push_back(&go->transform());
            homes.push_back(go->transform().position());
        }
    }
};

void BM_DrawList2000Static(benchmark::State& state) {
    Scene s(2000, 1);
    RenderScene scene;
    DrawList list;
    for (auto _ : state) {
        scene.build(list);
        benchmark::DoNotOptimize(list.stats.drawCalls);
    }
    state.counters["drawCalls"] = list.stats.drawCalls;
    state.counters["instances"] = list.stats.instances;
    state.counters["culled"] = list.stats.culled;
}
BENCHMARK(BM_DrawList2000Static)->Unit(benchmark::kMicrosecond);

// Every renderer moves every frame (armies marching), so every world matrix is rebuilt.
void BM_DrawList2000Moving(benchmark::State& state) {
    Scene s(2000, static_cast<int>(state.range(0)));
    RenderScene scene;
    DrawList list;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.016f;
        Vec3 sway(0.1f * std::sin(t), 0.0f, 0.1f * std::cos(t));
        for (std::size_t i = 0; i < s.movers.size(); ++i)
            s.movers[i]->setPosition(s.homes[i] + sway);
        scene.build(list);
        benchmark::DoNotOptimize(list.stats.drawCalls);
    }
    state.counters["drawCalls"] = list.stats.drawCalls;
    state.counters["instances"] = list.stats.instances;
}
BENCHMARK(BM_DrawList2000Moving)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

// A HUD-sized canvas: 200 images and 100 labels laid out and listed.
void BM_UiDrawList300(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    auto* canvas = GameObject::create("Canvas")->addComponent<Canvas>();
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::create("e", &canvas->transform());
        auto& rt = RectTransform::of(*go);
        rt.setSizeDelta(Vec2(80, 40));
        rt.setAnchoredPosition(
            Vec2(static_cast<float>(i % 10) * 90.0f - 450.0f, static_cast<float>(i / 10) * 50.0f - 750.0f));
        if (i % 3 == 2)
            go->addComponent<Text>()->setText("120x");
        else
            go->addComponent<Image>();
    }
    UiDrawList list;
    for (auto _ : state) {
        UiScene::build(list);
        benchmark::DoNotOptimize(list.items.size());
    }
}
BENCHMARK(BM_UiDrawList300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
