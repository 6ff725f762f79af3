#pragma once
// MeshRenderer: draws its object's Transform with a shared mesh and one material per slot
// (slot i draws sub-mesh i; extra slots draw the last sub-mesh again). Colours that differ per
// object go through property blocks, renderer-wide or per slot, never through a material copy.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentList.h"
#include "platform/scene/Ref.h"

namespace eng {

class Transform;

// A sway applied where a renderer is drawn, not to any transform: a turn through the pivot's
// origin about the pivot's own y axis, then its x axis, by amplitude · sin(speed · t) degrees
// each at game time t. Scenery that sways this way costs nothing on frames that are not drawn
// (headless), and nothing moves in the scene: no transform, collider or bounds goes stale.
struct DrawSway {
    Ref<Transform> pivot;
    float amplitudeX = 0.0f, speedX = 0.0f;  // degrees; radians per second
    float amplitudeY = 0.0f, speedY = 0.0f;

    // The world matrix `world` as drawn at time t.
    Mat4 apply(const Mat4& world, double t) const;
};

class MeshRenderer : public Component {
public:
    MeshRenderer();

    const MeshPtr& mesh() const { return mesh_; }
    void setMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

    // Slot 0; the slot list grows to one entry when empty.
    Material* material() const { return material(0); }
    Material* material(int slot) const;
    void setMaterial(MaterialPtr m) { setMaterial(0, std::move(m)); }
    void setMaterial(int slot, MaterialPtr m);
    const std::vector<MaterialPtr>& materials() const { return materials_; }
    void setMaterials(std::vector<MaterialPtr> list) { materials_ = std::move(list); }
    int materialCount() const { return static_cast<int>(materials_.size()); }

    // Renderer-wide overrides. Setting an empty block removes them.
    void setPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Copies the current renderer-wide overrides into `out` (empty when there are none).
    void getPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    // Overrides for one material slot; they win over the renderer-wide ones, property by property.
    void setPropertyBlock(const MaterialPropertyBlock& block, int slot);
    void getPropertyBlock(MaterialPropertyBlock& out, int slot) const;
    bool hasPropertyBlock() const;

    // Shorthands for the "_Color" override: renderer-wide, and for one slot.
    void setColor(const Vec4& color);
    void setColor(int slot, const Vec4& color);
    // The colour slot `slot` is drawn with: slot override, else renderer override, else material.
    Vec4 effectiveColor(int slot = 0) const;

    // Receives the directional light's shadow (the GL backend may ignore it).
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool v) { castShadows_ = v; }
    // Characters get a round shadow on the ground instead of real shadows.
    bool blobShadow() const { return blobShadow_; }
    void setBlobShadow(bool v, float radius = 0.0f) {
        blobShadow_ = v;
        blobShadowRadius_ = radius;
    }
    // 0 means "half the larger horizontal side of the world bounds".
    float blobShadowRadius() const { return blobShadowRadius_; }

    // Drawn swaying (see DrawSway); null when it is drawn where its transform puts it.
    void setSway(const DrawSway& sway) { sway_ = std::make_unique<DrawSway>(sway); }
    void clearSway() { sway_.reset(); }
    const DrawSway* sway() const { return sway_.get(); }

    Bounds localBounds() const;
    // The mesh bounds through the object's world matrix.
    Bounds worldBounds() const;

    // The renderers that are active and enabled, in creation order (what the draw list walks).
    static ComponentList& enabledRenderers();

private:
    MeshPtr mesh_;
    std::vector<MaterialPtr> materials_;
    MaterialPropertyBlock block_;
    std::vector<MaterialPropertyBlock> slotBlocks_;
    bool castShadows_ = true;
    bool blobShadow_ = false;
    float blobShadowRadius_ = 0.0f;
    std::unique_ptr<DrawSway> sway_;
};

}  // namespace eng
