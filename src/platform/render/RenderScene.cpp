#include "platform/render/RenderScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace eng {
namespace {

bool outside(const std::array<Vec4, 6>& planes, const Bounds& b) {
    Vec3 c = b.center(), e = b.extents();
    for (const Vec4& p : planes) {
        Vec3 n(p);
        float r = e.x * std::abs(n.x) + e.y * std::abs(n.y) + e.z * std::abs(n.z);
        if (glm::dot(n, c) + p.w < -r) return true;
    }
    return false;
}

std::size_t hashOf(const void* mesh, int subMesh, const void* material) {
    auto h = reinterpret_cast<std::uintptr_t>(mesh) * 0x9E3779B97F4A7C15ull;
    h ^= reinterpret_cast<std::uintptr_t>(material) + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h ^= static_cast<std::uintptr_t>(subMesh) * 31u;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

void RenderScene::build(DrawList& out, const Camera* camera) {
    out.clear();
    if (!camera) camera = Camera::main();
    Planes planes{};
    const bool cull = setUpCamera(out, camera, planes) && culling_;
    setUpLighting(out);
    addRenderers(out, camera, planes, cull);
    emitBatches(out, camera);
    addParticles(out);
    finishStats(out);
}

// Camera: the matrices the GL pass needs and the planes culling tests against.
bool RenderScene::setUpCamera(DrawList& out, const Camera* camera, Planes& planes) {
    lodScale_ = 0.0f;  // no camera: every renderer at full detail
    if (!camera) return false;
    CameraData& c = out.camera;
    c.valid = true;
    c.view = camera->viewMatrix();
    c.projection = camera->projectionMatrix();
    c.viewProjection = c.projection * c.view;
    c.position = camera->transform().position();
    c.forward = camera->transform().forward();
    c.nearClip = camera->nearClip();
    c.farClip = camera->farClip();
    c.clearColor = camera->backgroundColor();
    planes = math::frustumPlanes(c.viewProjection);
    // Pixels on the screen per metre of size at one metre of depth, for the levels of detail.
    const float tanHalf = std::tan(camera->fieldOfView() * 0.5f * math::kDeg2Rad);
    lodScale_ = tanHalf > 0.0f ? camera->pixelSize().y * 0.5f / tanHalf : 0.0f;
    lodEye_ = c.position;
    lodForward_ = c.forward;
    return true;
}

// Lights: the sun (or the settings' fallback), ambient, fog and the blob shadow colour.
void RenderScene::setUpLighting(DrawList& out) {
    const RenderSettingsData& rs = RenderSettings::get();
    LightingData& l = out.lighting;
    if (Light* sun = Light::main()) {
        l.lightDirection = sun->direction();
        l.lightColor = sun->color();
        l.lightIntensity = sun->intensity();
    } else {
        l.lightDirection = glm::normalize(rs.fallbackLightDirection);
        l.lightColor = rs.fallbackLightColor;
        l.lightIntensity = rs.fallbackLightIntensity;
    }
    l.ambientSky = rs.ambientSky;
    l.ambientGround = rs.ambientGround;
    l.ambientIntensity = rs.ambientIntensity;
    l.fog = rs.fog;
    l.fogColor = rs.fogColor;
    l.fogStart = rs.fogStart;
    l.fogEnd = rs.fogEnd;
    l.blobShadowColor = rs.blobShadowColor;
}

// Renderers: culled, then each material slot into its (mesh, sub-mesh, material) batch.
void RenderScene::addRenderers(DrawList& out, const Camera* camera, const Planes& planes, bool cull) {
    // Keys of meshes and materials long gone pile up only as far as this.
    constexpr std::size_t kMaxKeys = 4096;
    if (pending_.size() > kMaxKeys) {
        pending_.clear();
        table_.clear();
    }
    order_.clear();
    if (++stamp_ == 0) {  // wrapped: old stamps could match again
        for (Pending& p : pending_)
            p.stamp = 0;
        stamp_ = 1;
    }
    const double now = Time::timeAsDouble();
    Mat4 swayed;
    MeshRenderer::enabledRenderers().walk([&](Component& c) {
        auto& r = static_cast<MeshRenderer&>(c);
        if (!r.isActiveAndEnabled()) return;  // destroy requested this frame
        const MeshPtr& mesh = r.mesh();
        if (!mesh || !mesh->valid() || r.materialCount() == 0) return;
        const Mat4* drawn = &r.transform().localToWorldMatrix();
        if (const DrawSway* sway = r.sway()) drawn = &(swayed = sway->apply(*drawn, now));
        const Mat4& world = *drawn;
        const Bounds wb = mesh->bounds().transformed(world);
        if (cull && outside(planes, wb)) {
            ++out.stats.culled;
            return;
        }
        if (!addRenderer(out, r, world, wb, camera)) return;
        ++out.stats.objects;
        if (r.blobShadow()) {
            const Vec3 center = wb.center(), e = wb.extents();
            const float radius = r.blobShadowRadius() > 0.0f ? r.blobShadowRadius() : std::max(e.x, e.z);
            out.blobShadows.push_back(BlobShadow{Vec3(center.x, wb.min.y, center.z), radius});
        }
    });
}

// The mesh a renderer is drawn with: the level of detail that fits its size on the screen.
const MeshPtr& RenderScene::lodOf(const MeshPtr& mesh, const Bounds& wb) const {
    if (mesh->lods().empty() || lodScale_ <= 0.0f) return mesh;
    const float depth = glm::dot(wb.center() - lodEye_, lodForward_);
    if (depth <= 1e-3f) return mesh;
    const MeshPtr* lod = mesh->lodFor(glm::length(wb.extents()) * lodScale_ / depth);
    return lod ? *lod : mesh;
}

bool RenderScene::addRenderer(DrawList& out, const MeshRenderer& r, const Mat4& world, const Bounds& wb,
                              const Camera* camera) {
    const MeshPtr& mesh = lodOf(r.mesh(), wb);
    bool drew = false;
    for (int slot = 0; slot < r.materialCount(); ++slot) {
        const MaterialPtr& mat = r.materials()[static_cast<std::size_t>(slot)];
        if (!mat) continue;
        const int sub = std::min(slot, mesh->subMeshCount() - 1);
        Pending& p = batchFor(mesh, sub, mat);
        p.instances.push_back(InstanceData{world, r.effectiveColor(slot)});
        if (camera) {
            const float d = glm::dot(wb.center() - out.camera.position, out.camera.forward);
            p.farthest = std::max(p.farthest, d);
            p.nearest = std::min(p.nearest, d);
        }
        ++out.stats.instances;
        drew = true;
    }
    return drew;
}

RenderScene::Pending& RenderScene::batchFor(const MeshPtr& mesh, int subMesh, const MaterialPtr& material) {
    if (table_.empty() || (pending_.size() + 1) * 2 > table_.size()) growTable();
    const Key key{mesh.get(), subMesh, material.get()};
    const std::size_t mask = table_.size() - 1;
    std::size_t i = hashOf(key.mesh, key.subMesh, key.material) & mask;
    while (table_[i].used && !(table_[i].key == key))
        i = (i + 1) & mask;
    Slot& s = table_[i];
    if (!s.used) {
        s = Slot{key, true, static_cast<std::uint32_t>(pending_.size())};
        pending_.emplace_back();
    }
    Pending& p = pending_[s.batch];
    if (p.stamp != stamp_) {  // first use in this build
        p.stamp = stamp_;
        p.instances.clear();
        p.batch = DrawBatch{mesh, subMesh, material, 0, 0};
        p.farthest = 0.0f;
        p.nearest = std::numeric_limits<float>::infinity();
        order_.push_back(s.batch);
    }
    return p;
}

void RenderScene::growTable() {
    std::vector<Slot> old;
    old.swap(table_);
    table_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
    const std::size_t mask = table_.size() - 1;
    for (const Slot& s : old) {
        if (!s.used) continue;
        std::size_t i = hashOf(s.key.mesh, s.key.subMesh, s.key.material) & mask;
        while (table_[i].used)
            i = (i + 1) & mask;
        table_[i] = s;
    }
}

// Opaque first, near to far (batches by their nearest instance, and the instances within each):
// what stands in front fills the depth buffer first, so what it hides is never shaded, which
// is most of a software rasteriser's work (ties keep material and mesh together); then
// transparent far to near with their instances sorted far to near too.
void RenderScene::emitBatches(DrawList& out, const Camera* camera) {
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Pending& x = pending_[a];
        const Pending& y = pending_[b];
        bool tx = x.batch.material->transparent(), ty = y.batch.material->transparent();
        if (tx != ty) return !tx;
        if (tx) return x.farthest > y.farthest;
        if (x.nearest != y.nearest) return x.nearest < y.nearest;
        if (x.batch.material->id() != y.batch.material->id())
            return x.batch.material->id() < y.batch.material->id();
        if (x.batch.mesh->id() != y.batch.mesh->id()) return x.batch.mesh->id() < y.batch.mesh->id();
        return x.batch.subMesh < y.batch.subMesh;
    });
    out.batches.reserve(order_.size());
    out.instances.reserve(static_cast<std::size_t>(out.stats.instances));
    for (std::uint32_t i : order_) {
        Pending& p = pending_[i];
        if (camera && p.instances.size() > 1) {
            const Vec3 cp = out.camera.position, cf = out.camera.forward;
            auto depth = [&](const InstanceData& d) { return glm::dot(Vec3(d.world[3]) - cp, cf); };
            // std::sort, not stable_sort: the latter takes a scratch buffer from the heap each call.
            if (p.batch.material->transparent())
                std::sort(p.instances.begin(), p.instances.end(),
                          [&](const InstanceData& a, const InstanceData& b) { return depth(a) > depth(b); });
            else
                std::sort(p.instances.begin(), p.instances.end(),
                          [&](const InstanceData& a, const InstanceData& b) { return depth(a) < depth(b); });
        }
        DrawBatch b = p.batch;
        b.firstInstance = static_cast<std::uint32_t>(out.instances.size());
        b.instanceCount = static_cast<std::uint32_t>(p.instances.size());
        out.instances.insert(out.instances.end(), p.instances.begin(), p.instances.end());
        out.batches.push_back(std::move(b));
    }
    // Drop the shared pointers of batches that did not come back this frame.
    for (Pending& p : pending_)
        if (p.stamp != stamp_ && p.batch.mesh) p.batch = DrawBatch{};
}

// Particles of systems on active objects (a disabled system still shows what it has).
void RenderScene::addParticles(DrawList& out) {
    ParticleSystem::withParticles().walk([&](Component& c) {
        auto& ps = static_cast<ParticleSystem&>(c);
        if (!ps.gameObject().activeInHierarchy()) return;
        for (const Particle& p : ps.particles())
            out.billboards.push_back(Billboard{p.position, p.size, p.color});
    });
}

void RenderScene::finishStats(DrawList& out) {
    RenderStats& s = out.stats;
    s.batches = static_cast<int>(out.batches.size());
    s.billboards = static_cast<int>(out.billboards.size());
    s.blobShadows = static_cast<int>(out.blobShadows.size());
    s.drawCalls = s.batches + (s.billboards > 0 ? 1 : 0) + (s.blobShadows > 0 ? 1 : 0);
}

}  // namespace eng
