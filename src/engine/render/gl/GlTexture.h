#pragma once

#include "engine/render/gl/Bitmap.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

// An RGBA texture holding premultiplied colour (the interface and scene shaders blend that way, which keeps
// filtered edges free of dark fringes). Owns its GL name.
class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Replaces the picture; with mipmaps it filters trilinearly (for sprites drawn at any size).
    void Upload(const Bitmap& bitmap, bool mipmaps);
    // Writes part of the picture (no mipmaps), for atlases filled as they go.
    void UploadRegion(const Bitmap& bitmap, int x, int y);
    // Storage of a new size, cleared, without mipmaps.
    void Allocate(int width, int height);
    // Makes mipmap levels 1..maxLevel from level 0 and filters trilinearly between them.
    void GenerateMipmaps(int maxLevel);

    GLuint id() const { return m_id; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    void Release();

    GLuint m_id = 0;
    int m_width = 0;
    int m_height = 0;
};

// The bitmap with colour multiplied by alpha, as textures keep it.
Bitmap Premultiplied(const Bitmap& bitmap);

}  // namespace engine
