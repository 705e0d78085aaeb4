/*
 * Keeps a GL texture's name, size and filtering together, and converts straight-alpha bitmaps to
 * premultiplied colour on their way in. Upload sets a whole picture at once, while an atlas calls
 * Allocate first, then UploadRegion for each picture, then GenerateMipmaps if it wants them. Calls
 * that upload or make mipmaps leave the texture bound, which callers can build on. All of it needs
 * a current GL context.
 */
#include "engine/render/gl/GlTexture.h"

#include <utility>
#include <vector>

namespace engine {

Bitmap Premultiplied(const Bitmap& bitmap) {
    Bitmap out = bitmap;
    for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
        const unsigned a = out.pixels[i + 3];
        // Adding 127 rounds to the nearest value: 200 at alpha 127 gives 25400 / 255 = 99.6,
        // stored as 100 instead of 99. Alpha itself stays unchanged.
        for (size_t c = 0; c < 3; ++c)
            out.pixels[i + c] = static_cast<std::uint8_t>((out.pixels[i + c] * a + 127) / 255);
    }
    return out;
}

GlTexture::~GlTexture() {
    Release();
}

// The source's name becomes 0, so its destructor deletes nothing and the texture has one owner.
GlTexture::GlTexture(GlTexture&& other) noexcept
    : m_id(std::exchange(other.m_id, 0)), m_width(other.m_width), m_height(other.m_height) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    // Without this test a self-move would delete the texture it is meant to keep.
    if (this != &other) {
        Release();
        m_id = std::exchange(other.m_id, 0);
        m_width = other.m_width;
        m_height = other.m_height;
    }
    return *this;
}

void GlTexture::Release() {
    if (m_id) glDeleteTextures(1, &m_id);
    m_id = 0;
}

void GlTexture::Upload(const Bitmap& bitmap, bool mipmaps) {
    // An existing name is reused, so ids held elsewhere stay valid when the picture is replaced.
    if (!m_id) glGenTextures(1, &m_id);
    m_width = bitmap.width;
    m_height = bitmap.height;
    const Bitmap pre = Premultiplied(bitmap);
    glBindTexture(GL_TEXTURE_2D, m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pre.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // The GL default filter expects mipmaps; left in place, a texture with level 0 alone would
        // be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
}

void GlTexture::UploadRegion(const Bitmap& bitmap, int x, int y) {
    // The texture needs storage first, and the region must fit inside it. Mipmap levels keep the
    // old picture until GenerateMipmaps runs again.
    if (!m_id || bitmap.empty()) return;
    const Bitmap pre = Premultiplied(bitmap);
    glBindTexture(GL_TEXTURE_2D, m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pre.pixels.data());
}

void GlTexture::Allocate(int width, int height) {
    if (!m_id) glGenTextures(1, &m_id);
    m_width = width;
    m_height = height;
    const std::vector<std::uint8_t> zeros(static_cast<size_t>(width) * height * 4, 0);
    glBindTexture(GL_TEXTURE_2D, m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

void GlTexture::GenerateMipmaps(int maxLevel) {
    if (!m_id) return;
    glBindTexture(GL_TEXTURE_2D, m_id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // The limit applies to both making and sampling levels: a 1024-pixel page with maxLevel 3
    // stops at 128 pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, maxLevel);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

}  // namespace engine
