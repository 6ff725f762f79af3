/*
 * Maps engine textures to GL texture names and hands the renderer a name it can bind. A lookup
 * compares the stored version with the texture's and sends changed pixels through a premultiplying
 * upload that reuses one scratch buffer. Input that cannot be uploaded gets a shared white texel
 * instead. Entries hold weak references, so a GL copy outlives its engine texture until the next
 * sweep. Lookups, sweeps and destruction all make GL calls and need the context current.
 */
#include "platform/sdl/GlTextureCache.h"

namespace eng {

GlTextureCache::~GlTextureCache() {
    clear();
}

void GlTextureCache::clear() {
    for (auto& [id, e] : entries_)
        glDeleteTextures(1, &e.name);
    entries_.clear();
    if (white_) glDeleteTextures(1, &white_);
    // Zero makes the next fallback lookup create the texel again, so the cache stays usable after
    // clearing.
    white_ = 0;
}

// Adding 127 before dividing by 255 rounds to nearest: colour 200 at alpha 128 gives 25727 / 255 =
// 100. Leaves the texture bound on the active unit.
void GlTextureCache::upload(GLuint name, const Texture& t, std::vector<std::uint8_t>& scratch) {
    const auto& src = t.pixels();
    scratch.resize(src.size());
    for (std::size_t i = 0; i + 3 < src.size(); i += 4) {
        unsigned a = src[i + 3];
        scratch[i] = static_cast<std::uint8_t>((src[i] * a + 127u) / 255u);
        scratch[i + 1] = static_cast<std::uint8_t>((src[i + 1] * a + 127u) / 255u);
        scratch[i + 2] = static_cast<std::uint8_t>((src[i + 2] * a + 127u) / 255u);
        scratch[i + 3] = static_cast<std::uint8_t>(a);
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 scratch.data());
    // Glyphs and icons are drawn well below their baked size on a phone-sized window:
    // trilinear mips keep them smooth instead of sparkling.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Atlas pages pad their cells by only a couple of texels; deep mips would blend
    // neighbours into each other.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
}

GLuint GlTextureCache::get(const TexturePtr& texture) {
    // A pixel buffer shorter than width * height * 4 is turned away too, since glTexImage2D would
    // read past its end.
    if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
        texture->pixels().size() <
            static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4u) {
        if (!white_) {
            const std::uint8_t px[4] = {255, 255, 255, 255};
            glGenTextures(1, &white_);
            glBindTexture(GL_TEXTURE_2D, white_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
            // The texel has no mip levels; GL's default mipmapped minification would leave it
            // incomplete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        return white_;
    }
    Entry& e = entries_[texture->id()];
    if (!e.name) glGenTextures(1, &e.name);
    if (e.version != texture->version()) {
        upload(e.name, *texture, scratch_);
        e.version = texture->version();
        // Held weakly, so caching does not prolong the texture's life and sweep() can see when it
        // ends.
        e.source = texture;
    }
    return e.name;
}

void GlTextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
