#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/ImageGeometry.h"

namespace engine {

// Where interface geometry goes: from an object's own space to the world the batch draws in (screen pixels
// for screen canvases, scene units for world canvases and scene text). With a clip, geometry is first taken
// into the canvas's space and cut to the rectangle the masks leave.
struct DrawSpace {
    glm::mat4 objectToWorld{1.0f};
    bool clipped = false;
    glm::mat4 objectToCanvas{1.0f};
    glm::mat4 canvasToWorld{1.0f};
    Rect clip;
};

// Textured, coloured triangles in world positions, gathered in order and drawn with as few calls as the
// texture changes allow. Colours are premultiplied, like the textures.
class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool ready() const { return m_program.id() != 0; }

    // The projection for what follows; draws what is pending first.
    void Begin(const glm::mat4& viewProjection);
    void SetTexture(GLuint texture);
    // A convex polygon in object space, taken through the space (and its clip).
    void Add(const ConvexPolygon& polygon, const DrawSpace& space, std::uint32_t color);
    // A convex polygon already in world positions.
    void AddWorld(const ConvexPolygon& polygon, std::uint32_t color);
    // Draws what is pending.
    void Flush();
    // Runs before each draw of pending geometry (to bring textures up to date).
    void SetBeforeDraw(std::function<void()> callback) { m_beforeDraw = std::move(callback); }

    int drawCalls() const { return m_drawCalls; }
    void ResetStats() { m_drawCalls = 0; }

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        std::uint32_t color;
    };
    struct Command {
        GLuint texture;
        GLint first;
        GLsizei count;
    };

    GlProgram m_program;
    GLint m_viewProjection = -1;
    GLuint m_vao = 0;
    GLuint m_vbo = 0;
    size_t m_capacity = 0;  // vertices the buffer holds
    glm::mat4 m_matrix{1.0f};
    GLuint m_texture = 0;
    std::vector<Vertex> m_vertices;
    std::vector<Command> m_commands;
    ConvexPolygon m_scratch;
    int m_drawCalls = 0;
    std::function<void()> m_beforeDraw;
};

// Premultiplied RGBA8 of a colour at an extra alpha.
std::uint32_t PackColor(const Color& color, float alpha = 1.0f);

}  // namespace engine
