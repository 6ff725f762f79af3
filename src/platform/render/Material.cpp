/*
 * Numbers materials as they are constructed, from an atomic counter starting at 1, so concurrent
 * construction cannot draw the same id twice.
 */
#include "platform/render/Material.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<std::uint64_t> g_nextMaterialId{1};
}

Material::Material(std::string name, const Vec4& color)
    : id_(g_nextMaterialId.fetch_add(1)), name_(std::move(name)), color_(color) {}

std::shared_ptr<Material> Material::create(std::string name, const Vec4& color) {
    return std::make_shared<Material>(std::move(name), color);
}

}  // namespace eng
