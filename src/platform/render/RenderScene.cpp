#include "platform/render/RenderScene.h"

#include <algorithm>
#include <array>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace eng {
namespace {

using Planes = std::array<Vec4, 6>;

// Planes of the view volume from a GL view-projection matrix (inside: dot(n, p) + d >= 0).
Planes frustumPlanes(const Mat4& m) {
    auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Planes p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& v : p)
        v /= glm::length(Vec3(v));
    return p;
}

bool outside(const Planes& planes, const Bounds& b) {
    Vec3 c = b.center(), e = b.extents();
    for (const Vec4& p : planes) {
        Vec3 n(p);
        float r = e.x * std::abs(n.x) + e.y * std::abs(n.y) + e.z * std::abs(n.z);
        if (glm::dot(n, c) + p.w < -r) return true;
    }
    return false;
}

}  // namespace

std::size_t RenderScene::KeyHash::operator()(const Key& k) const {
    auto h = reinterpret_cast<std::uintptr_t>(k.mesh) * 0x9E3779B97F4A7C15ull;
    h ^= reinterpret_cast<std::uintptr_t>(k.material) + 0x7F4A7C15u + (h << 6) + (h >> 2);
    h ^= static_cast<std::uintptr_t>(k.subMesh) * 31u;
    return static_cast<std::size_t>(h);
}

void RenderScene::build(DrawList& out, const Camera* camera) {
    out.clear();
    if (!camera) camera = Camera::main();

    // Camera and lights.
    Planes planes{};
    bool cull = false;
    if (camera) {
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
        planes = frustumPlanes(c.viewProjection);
        cull = culling_;
    }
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

    // Renderers into batches.
    for (Pending& p : pending_)
        p.instances.clear();
    std::size_t used = 0;
    index_.clear();
    for (MeshRenderer* r : MeshRenderer::all()) {
        if (!r->isActiveAndEnabled()) continue;
        const MeshPtr& mesh = r->mesh();
        if (!mesh || !mesh->valid() || r->materialCount() == 0) continue;
        const Mat4& world = r->transform().localToWorldMatrix();
        Bounds wb = mesh->bounds().transformed(world);
        if (cull && outside(planes, wb)) {
            ++out.stats.culled;
            continue;
        }
        bool drew = false;
        for (int slot = 0; slot < r->materialCount(); ++slot) {
            const MaterialPtr& mat = r->materials()[static_cast<std::size_t>(slot)];
            if (!mat) continue;
            int sub = std::min(slot, mesh->subMeshCount() - 1);
            Key key{mesh.get(), sub, mat.get()};
            auto [it, fresh] = index_.try_emplace(key, used);
            if (fresh) {
                if (used == pending_.size()) pending_.emplace_back();
                Pending& p = pending_[used++];
                p.batch = DrawBatch{mesh, sub, mat, 0, 0};
                p.farthest = 0.0f;
            }
            Pending& p = pending_[it->second];
            p.instances.push_back(InstanceData{world, r->effectiveColor(slot)});
            if (mat->transparent() && camera) {
                float d = glm::dot(wb.center() - out.camera.position, out.camera.forward);
                p.farthest = std::max(p.farthest, d);
            }
            ++out.stats.instances;
            drew = true;
        }
        if (!drew) continue;
        ++out.stats.objects;
        if (r->blobShadow()) {
            Vec3 c = wb.center();
            Vec3 e = wb.extents();
            float radius = r->blobShadowRadius() > 0.0f ? r->blobShadowRadius() : std::max(e.x, e.z);
            out.blobShadows.push_back(BlobShadow{Vec3(c.x, wb.min.y, c.z), radius});
        }
    }

    // Opaque first (grouped by material, then mesh, so state changes are few), then
    // transparent far to near with their instances sorted far to near too.
    std::vector<std::size_t> order(used);
    for (std::size_t i = 0; i < used; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Pending& x = pending_[a];
        const Pending& y = pending_[b];
        bool tx = x.batch.material->transparent(), ty = y.batch.material->transparent();
        if (tx != ty) return !tx;
        if (tx) return x.farthest > y.farthest;
        if (x.batch.material->id() != y.batch.material->id())
            return x.batch.material->id() < y.batch.material->id();
        if (x.batch.mesh->id() != y.batch.mesh->id()) return x.batch.mesh->id() < y.batch.mesh->id();
        return x.batch.subMesh < y.batch.subMesh;
    });
    out.batches.reserve(used);
    out.instances.reserve(static_cast<std::size_t>(out.stats.instances));
    for (std::size_t i : order) {
        Pending& p = pending_[i];
        if (p.batch.material->transparent() && camera) {
            Vec3 cp = out.camera.position, cf = out.camera.forward;
            std::sort(p.instances.begin(), p.instances.end(),
                      [&](const InstanceData& a, const InstanceData& b) {
                          return glm::dot(Vec3(a.world[3]) - cp, cf) > glm::dot(Vec3(b.world[3]) - cp, cf);
                      });
        }
        DrawBatch b = p.batch;
        b.firstInstance = static_cast<std::uint32_t>(out.instances.size());
        b.instanceCount = static_cast<std::uint32_t>(p.instances.size());
        out.instances.insert(out.instances.end(), p.instances.begin(), p.instances.end());
        out.batches.push_back(std::move(b));
    }
    // Drop the shared pointers of batches that did not come back this frame.
    for (std::size_t i = used; i < pending_.size(); ++i)
        pending_[i].batch = DrawBatch{};

    // Particles.
    for (ParticleSystem* ps : ParticleSystem::all()) {
        if (!ps->gameObject().activeInHierarchy()) continue;
        for (const Particle& p : ps->particles())
            out.billboards.push_back(Billboard{p.position, p.size, p.color});
    }

    RenderStats& s = out.stats;
    s.batches = static_cast<int>(out.batches.size());
    s.billboards = static_cast<int>(out.billboards.size());
    s.blobShadows = static_cast<int>(out.blobShadows.size());
    s.drawCalls = s.batches + (s.billboards > 0 ? 1 : 0) + (s.blobShadows > 0 ? 1 : 0);
}

}  // namespace eng
