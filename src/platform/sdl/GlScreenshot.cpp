/*
 * Copies the default framebuffer into memory and turns the copy into a PNG on disk. The first step
 * needs a current GL context and the second needs none; the link between them is a tightly packed
 * RGB buffer, three bytes a pixel with no row padding.
 */
#include "platform/sdl/GlScreenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "platform/base/Log.h"
#include "platform/sdl/GlApi.h"
#include "platform/storage/AtomicFile.h"

namespace eng {

std::vector<std::uint8_t> GlScreenshot::capture(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (gl::isDesktop()) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL rows run bottom to top; images top to bottom. Alpha is dropped: the window is opaque.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u);
    for (int y = 0; y < height; ++y) {
        // With height 3, y = 0 reads GL row 2 and y = 2 reads row 0.
        const std::uint8_t* src =
            &rgba[static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) * 4u];
        std::uint8_t* dst = &rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3u];
        for (int x = 0; x < width; ++x) {
            std::memcpy(dst + x * 3, src + x * 4, 3);
        }
    }
    return rgb;
}

bool GlScreenshot::writePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgb,
                            int width, int height) {
    std::vector<std::uint8_t> png;
    // Captures nothing, so it converts to stb's C callback; the vector travels through the context
    // pointer, and appending lets the output arrive in several pieces.
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // The last argument is the row stride in bytes, so rgb must hold width * height * 3 bytes.
    if (!stbi_write_png_to_func(sink, &png, width, height, 3, rgb.data(), width * 3)) {
        Log::error("cannot encode the screenshot as PNG");
        return false;
    }
    // Exceptions from the write end here as a false result.
    try {
        atomic_file::write(file, png);
    } catch (const std::exception& e) {
        Log::error("cannot write the screenshot {}: {}", file.string(), e.what());
        return false;
    }
    return true;
}

}  // namespace eng
