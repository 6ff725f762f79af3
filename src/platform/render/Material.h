#pragma once
// Material: how a surface is shaded. Materials are shared by pointer between renderers and
// never copied per object; per-object colours go through MaterialPropertyBlock instead, so
// that a thousand characters of one material stay one instanced draw call.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Math.h"

namespace eng {

class Material {
public:
    explicit Material(std::string name = "Material", const Vec4& color = Vec4(1.0f));
    static std::shared_ptr<Material> create(std::string name, const Vec4& color = Vec4(1.0f));

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }

    // The base colour ("_Color").
    const Vec4& color() const { return color_; }
    void setColor(const Vec4& c) { color_ = c; }

    // Ignores lights: drawn with its colour as is (signs, effects).
    bool unlit() const { return unlit_; }
    void setUnlit(bool v) { unlit_ = v; }
    // Alpha-blended, drawn after the opaque pass, back to front.
    bool transparent() const { return transparent_; }
    void setTransparent(bool v) { transparent_ = v; }
    // Both faces drawn (no back-face culling).
    bool doubleSided() const { return doubleSided_; }
    void setDoubleSided(bool v) { doubleSided_ = v; }
    // Glossiness for the specular highlight, 0..1.
    float smoothness() const { return smoothness_; }
    void setSmoothness(float v) { smoothness_ = math::clamp01(v); }

private:
    std::uint64_t id_;
    std::string name_;
    Vec4 color_;
    bool unlit_ = false;
    bool transparent_ = false;
    bool doubleSided_ = false;
    float smoothness_ = 0.2f;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
