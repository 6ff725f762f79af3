/*
 * Holds what one object is drawn with: a shared mesh, a material per slot, and colour or float
 * overrides for the whole renderer or a single slot. Overrides live in property blocks beside the
 * materials, so a change here does not touch a material other renderers share. Colour lookup goes
 * from slot block to renderer block to material. Sway is computed from time on request and stored
 * nowhere.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace eng {

Mat4 DrawSway::apply(const Mat4& world, double t) const {
    const Transform* p = pivot.get();
    if (!p) return world;
    // The sine is taken in double and narrowed afterwards, so the motion stays smooth when t has
    // grown large.
    const float x = amplitudeX * static_cast<float>(std::sin(t * speedX));
    const float y = amplitudeY * static_cast<float>(std::sin(t * speedY));
    const Mat4& at = p->localToWorldMatrix();
    const Mat4 turn = glm::mat4_cast(math::euler(Vec3(x, y, 0.0f)));
    // Read from the right: world space into the pivot's space, the turn there, and back. The
    // pivot's origin therefore stays put, and at zero angles the result is `world` again.
    return at * turn * glm::affineInverse(at) * world;
}

MeshRenderer::MeshRenderer() {
    listWhileEnabled(enabledRenderers());
}

ComponentList& MeshRenderer::enabledRenderers() {
    static ComponentList list;
    return list;
}

Material* MeshRenderer::material(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(materials_.size())) return nullptr;
    return materials_[static_cast<std::size_t>(slot)].get();
}

void MeshRenderer::setMaterial(int slot, MaterialPtr m) {
    if (slot < 0 || slot > 63) {
        Log::warn("MeshRenderer on '{}': material slot {} is out of range", name(), slot);
        return;
    }
    // Slots skipped over are filled with null, so material() can return null even below
    // materialCount().
    if (slot >= static_cast<int>(materials_.size())) materials_.resize(static_cast<std::size_t>(slot) + 1);
    materials_[static_cast<std::size_t>(slot)] = std::move(m);
}

void MeshRenderer::setPropertyBlock(const MaterialPropertyBlock& block, int slot) {
    // Unlike setMaterial(), this does not create slots: materials must be set before their
    // overrides.
    if (slot < 0 || slot >= static_cast<int>(materials_.size())) {
        Log::warn("MeshRenderer on '{}': no material slot {} (it has {}); override ignored", name(), slot,
                  materials_.size());
        return;
    }
    // The block list grows only as far as the highest slot overridden, so it may be shorter than
    // the material list and readers check its own size.
    if (slot >= static_cast<int>(slotBlocks_.size())) slotBlocks_.resize(static_cast<std::size_t>(slot) + 1);
    slotBlocks_[static_cast<std::size_t>(slot)] = block;
}

void MeshRenderer::getPropertyBlock(MaterialPropertyBlock& out, int slot) const {
    if (slot >= 0 && slot < static_cast<int>(slotBlocks_.size()))
        out = slotBlocks_[static_cast<std::size_t>(slot)];
    else
        out.clear();
}

bool MeshRenderer::hasPropertyBlock() const {
    if (!block_.isEmpty()) return true;
    for (auto& b : slotBlocks_)
        if (!b.isEmpty()) return true;
    return false;
}

void MeshRenderer::setColor(const Vec4& color) {
    block_.setColor(MaterialPropertyBlock::kColor, color);
}

void MeshRenderer::setColor(int slot, const Vec4& color) {
    MaterialPropertyBlock b;
    // Setting a block replaces the whole slot entry, so the current one is fetched first to keep
    // its other overrides.
    getPropertyBlock(b, slot);
    b.setColor(MaterialPropertyBlock::kColor, color);
    setPropertyBlock(b, slot);
}

Vec4 MeshRenderer::effectiveColor(int slot) const {
    constexpr std::string_view key = MaterialPropertyBlock::kColor;
    if (slot >= 0 && slot < static_cast<int>(slotBlocks_.size())) {
        const auto& b = slotBlocks_[static_cast<std::size_t>(slot)];
        // Asked by presence, not value, because getColor() answers white for a missing name. A
        // block holding only floats falls through to the next source.
        if (b.hasColor(key)) return b.getColor(key);
    }
    if (block_.hasColor(key)) return block_.getColor(key);
    if (Material* m = material(slot)) return m->color();
    return Vec4(1.0f);
}

Bounds MeshRenderer::localBounds() const {
    return mesh_ ? mesh_->bounds() : Bounds{};
}

Bounds MeshRenderer::worldBounds() const {
    const Mat4& w = transform().localToWorldMatrix();
    if (!mesh_) {
        // The fourth column of the matrix is its translation, so without a mesh the bounds shrink
        // to the object's position.
        Vec3 p(w[3]);
        return Bounds{p, p};
    }
    return mesh_->bounds().transformed(w);
}

}  // namespace eng
