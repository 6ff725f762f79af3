#include "platform/ui/UiScene.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenRegion.h"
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
        auto* gr = c->as<Graphic>();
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

// Buffers the passes keep for their memory (the UI runs on the main thread only).
struct Scratch {
    std::vector<Canvas*> canvases;
    std::vector<UiElement> elements;
    std::vector<float> depths;
};
Scratch& scratch() {
    static Scratch s;
    return s;
}

void rootCanvasesInto(std::vector<Canvas*>& list) {
    list.clear();
    Canvas::enabledCanvases().walk([&](Component& c) {
        auto& canvas = static_cast<Canvas&>(c);
        if (canvas.isActiveAndEnabled() && canvas.isRootCanvas()) list.push_back(&canvas);
    });
    // Stable without a buffer: few canvases, already in creation order.
    for (std::size_t i = 1; i < list.size(); ++i)
        for (std::size_t j = i; j > 0 && list[j]->sortingOrder() < list[j - 1]->sortingOrder(); --j)
            std::swap(list[j], list[j - 1]);
}

// The screen regions that are up this frame (their canvases laid out already).
void addRegions(UiDrawList& out) {
    ScreenRegion::enabledRegions().walk([&](Component& c) {
        auto& r = static_cast<ScreenRegion&>(c);
        if (!r.isActiveAndEnabled()) return;
        RectTransform* rt = r.gameObject().getComponent<RectTransform>();
        if (!rt) return;
        UiRegionRect& entry = out.regions.emplace_back();
        entry.name.assign(r.regionName());
        entry.rect = rt->screenRect();
        entry.keepsWorldTextOut = r.keepsWorldTextOut();
        entry.fadeMargin = r.fadeMargin();
    });
}

// Reference units over which a world label fades out as it nears the screen's edge.
constexpr float kEdgeFade = 24.0f;

// How much of a world label shows beside the regions that keep world text out and the screen's
// edges: 0 once any part of it is inside one or off the screen, rising to 1 over the region's
// fade margin (the edges': kEdgeFade).
float shownBesideRegions(const UiTextRun& run, const UiDrawList& out, float pixelsPerUnit) {
    Vec2 mn(run.corners[0]), mx(run.corners[0]);
    for (const Vec2& p : run.corners) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    mn -= Vec2(run.outlineWidth);
    mx += Vec2(run.outlineWidth);
    // The screen's own edges: a sign is never drawn cut; it fades as it nears an edge.
    const Vec2 screen = Screen::size();
    const float edgeGap = std::min({mn.x, mn.y, screen.x - mx.x, screen.y - mx.y});
    if (edgeGap <= 0.0f) return 0.0f;
    float shown = std::min(edgeGap / (kEdgeFade * pixelsPerUnit), 1.0f);
    for (const UiRegionRect& r : out.regions) {
        if (!r.keepsWorldTextOut) continue;
        const Vec2 rmn = r.rect.min(), rmx = r.rect.max();
        const float gapX = std::max({rmn.x - mx.x, mn.x - rmx.x, 0.0f});
        const float gapY = std::max({rmn.y - mx.y, mn.y - rmx.y, 0.0f});
        const float gap = std::max(gapX, gapY);
        if (gap <= 0.0f) return 0.0f;
        const float margin = r.fadeMargin * pixelsPerUnit;
        if (margin > 0.0f) shown = std::min(shown, std::min(gap / margin, 1.0f));
    }
    return shown;
}

// World labels, far to near (ties in creation order), written straight into the list's texts;
// those that would reach into a region that keeps world text out fade or are left out.
int addWorldLabels(UiDrawList& out, const Camera& cam) {
    std::vector<float>& depth = scratch().depths;
    depth.clear();
    const std::size_t first = out.texts.size();
    const float pixelsPerUnit = Canvas::scaleFor(Screen::size());
    WorldText::enabledLabels().walk([&](Component& c) {
        auto& w = static_cast<WorldText&>(c);
        if (!w.isActiveAndEnabled()) return;
        float d = 0.0f;
        UiTextRun& run = out.newText();
        if (!w.project(cam, run, d)) {
            out.dropLastText();
            return;
        }
        const float shown = shownBesideRegions(run, out, pixelsPerUnit);
        if (shown <= 0.0f) {
            out.dropLastText();
            return;
        }
        run.color.w *= shown;
        run.outlineColor.w *= shown;
        depth.push_back(d);
    });
    // Insertion sort: stable, and labels are few.
    for (std::size_t i = 1; i < depth.size(); ++i)
        for (std::size_t j = i; j > 0 && depth[j] > depth[j - 1]; --j) {
            std::swap(depth[j], depth[j - 1]);
            std::swap(out.texts[first + j], out.texts[first + j - 1]);
        }
    return static_cast<int>(depth.size());
}

}  // namespace

std::vector<Canvas*> UiScene::rootCanvases() {
    std::vector<Canvas*> list;
    rootCanvasesInto(list);
    return list;
}

void UiScene::collect(std::vector<UiElement>& out) {
    out.clear();
    std::vector<Canvas*>& canvases = scratch().canvases;
    rootCanvasesInto(canvases);
    for (Canvas* c : canvases) {
        c->refresh();
        walk(c->transform(), c, WalkState{}, out);
    }
}

void UiScene::build(UiDrawList& out) {
    out.clear();
    // Layout first: the regions that keep world labels out are where their canvases put them.
    std::vector<UiElement>& elements = scratch().elements;
    collect(elements);
    addRegions(out);
    // World labels, far to near, under the canvases.
    if (Camera* cam = Camera::main()) out.stats.worldTexts = addWorldLabels(out, *cam);
    out.stats.canvases = static_cast<int>(scratch().canvases.size());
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
    static std::vector<UiElement> elements;  // kept for its memory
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
    static std::vector<Graphic*> hits;  // kept for its memory
    raycastAll(screen, hits);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace eng
