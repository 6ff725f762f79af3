#include "platform/ui/UiScene.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/WorldText.h"

namespace eng {
namespace {

struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

void walk(Transform& node, Canvas* canvas, WalkState st, std::vector<UiElement>& out) {
    GameObject& go = node.gameObject();
    if (!go.activeInHierarchy()) return;
    RectTransform* rt = go.getComponent<RectTransform>();
    if (rt) rt->layout();
    if (auto* g = go.getComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
        st.alpha = g->ignoreParentGroups() ? g->alpha() : st.alpha * g->alpha();
        st.blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : (st.blocks && g->blocksRaycasts());
    }
    for (const auto& c : go.components()) {
        auto* gr = dynamic_cast<Graphic*>(c.get());
        if (!gr || !gr->isActiveAndEnabled()) continue;
        out.push_back(UiElement{gr, canvas, st.alpha, st.blocks, st.clipped, st.clip});
    }
    if (auto* m = go.getComponent<RectMask>(); m && m->isActiveAndEnabled() && rt) {
        Rect r = rt->screenRect();
        st.clip = st.clipped ? st.clip.intersect(r) : r;
        st.clipped = true;
    }
    for (Transform* child : node.children())
        walk(*child, canvas, st, out);
}

}  // namespace

std::vector<Canvas*> UiScene::rootCanvases() {
    std::vector<Canvas*> list;
    for (Canvas* c : Canvas::all())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) list.push_back(c);
    std::stable_sort(list.begin(), list.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return list;
}

void UiScene::collect(std::vector<UiElement>& out) {
    out.clear();
    for (Canvas* c : rootCanvases()) {
        c->refresh();
        walk(c->transform(), c, WalkState{}, out);
    }
}

void UiScene::build(UiDrawList& out) {
    out.clear();
    // World labels, far to near, under the canvases.
    if (Camera* cam = Camera::main()) {
        struct Label {
            UiTextRun run;
            float depth;
        };
        std::vector<Label> labels;
        for (WorldText* w : WorldText::all()) {
            if (!w->isActiveAndEnabled()) continue;
            Label l;
            if (w->project(*cam, l.run, l.depth)) labels.push_back(std::move(l));
        }
        std::stable_sort(labels.begin(), labels.end(),
                         [](const Label& a, const Label& b) { return a.depth > b.depth; });
        for (auto& l : labels)
            out.addText(std::move(l.run));
        out.stats.worldTexts = static_cast<int>(labels.size());
    }

    std::vector<UiElement> elements;
    collect(elements);
    out.stats.canvases = static_cast<int>(rootCanvases().size());
    for (const UiElement& e : elements) {
        RectTransform& rt = e.graphic->rectTransform();
        UiEmitContext ctx;
        rt.screenCorners(ctx.corners);
        ctx.alpha = e.alpha;
        ctx.pixelsPerUnit = glm::length(Vec3(e.graphic->transform().localToWorldMatrix()[0]));
        ctx.clipped = e.clipped;
        ctx.clipRect = e.clipRect;
        ctx.sourceId = e.graphic->gameObject().instanceId();
        e.graphic->emit(ctx, out);
    }
}

void UiScene::raycastAll(const Vec2& screen, std::vector<Graphic*>& out) {
    out.clear();
    std::vector<UiElement> elements;
    collect(elements);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UiElement& e = *it;
        if (!e.graphic->raycastTarget() || !e.blocksRaycasts) continue;
        if (e.clipped && !e.clipRect.contains(screen)) continue;
        if (!e.graphic->rectTransform().containsScreenPoint(screen)) continue;
        out.push_back(e.graphic);
    }
}

Graphic* UiScene::raycast(const Vec2& screen) {
    std::vector<Graphic*> hits;
    raycastAll(screen, hits);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace eng
