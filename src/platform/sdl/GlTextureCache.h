#pragma once
// GlTextureCache: GPU copies of engine Textures, keyed by Texture::id() and re-uploaded when
// Texture::version() moves on. Pixels are premultiplied by alpha on upload, so bilinear and
// mip filtering never pull the colour of transparent texels into an edge (the procedural
// sprites are black where they are transparent); the UI pass blends premultiplied to match.
// Textures whose engine object has gone are released by sweep().
#include "platform/sdl/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/Texture.h"

namespace eng {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture for `texture`, uploading it first if needed; a 1×1 white texel for null.
    GLuint get(const TexturePtr& texture);
    // Drops GPU copies whose Texture no longer exists.
    void sweep();
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        GLuint name = 0;
        std::uint32_t version = 0;
        std::weak_ptr<Texture> source;
    };
    static void upload(GLuint name, const Texture& t, std::vector<std::uint8_t>& scratch);

    std::unordered_map<std::uint64_t, Entry> entries_;
    GLuint white_ = 0;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace eng
