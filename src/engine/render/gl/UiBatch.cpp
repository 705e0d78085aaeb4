/*
 * Gathers coloured, textured triangles in memory and sends them to OpenGL in one upload. Add takes
 * a polygon through its space and clip, AddWorld splits it into triangles under a command for the
 * current texture, and Flush issues the commands in the order they were added. One matrix serves
 * the whole batch, so Begin flushes before replacing it. The last batch needs its own Flush,
 * because the destructor draws nothing.
 */
#include "engine/render/gl/UiBatch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>
#include <glm/vec4.hpp>

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Texture and vertex colour are both premultiplied, so their plain product is too. Flush leaves
// the blend state as it finds it, so the caller has to set blending for premultiplied colour.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// White at alpha 0.5 becomes 0x80808080, since 127.5 rounds to 128. Red goes in the lowest byte,
// which on a little-endian machine gives the R, G, B, A byte order the colour attribute reads.
std::uint32_t PackColor(const Color& color, float alpha) {
    const float a = std::clamp(color.a * alpha, 0.0f, 1.0f);
    return static_cast<std::uint32_t>(Byte(color.r * a)) |
           static_cast<std::uint32_t>(Byte(color.g * a)) << 8 |
           static_cast<std::uint32_t>(Byte(color.b * a)) << 16 | static_cast<std::uint32_t>(Byte(a)) << 24;
}

UiBatch::UiBatch() {
    // Without a program no buffers are made, ready() stays false and Flush discards whatever was
    // added.
    if (!m_program.Build("interface", kVertex, kFragment)) return;
    m_viewProjection = m_program.Uniform("uViewProjection");
    m_program.Use();
    glUniform1i(m_program.Uniform("uTexture"), 0);
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    // The vertex array records the buffer bound when each attribute pointer is set, so this must
    // come first. Flush may resize the buffer later because its name stays the same.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    m_vertices.reserve(1 << 14);
    m_commands.reserve(256);
}

UiBatch::~UiBatch() {
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

void UiBatch::Begin(const glm::mat4& viewProjection) {
    Flush();
    m_matrix = viewProjection;
}

// Takes effect with the next polygon, so switching textures without adding anything costs no
// command.
void UiBatch::SetTexture(GLuint texture) {
    m_texture = texture;
}

void UiBatch::AddWorld(const ConvexPolygon& polygon, std::uint32_t color) {
    if (polygon.empty()) return;
    const auto first = static_cast<GLint>(m_vertices.size());
    // Only neighbours in the sequence share a command: textures A, B, A make three, because
    // merging the two A runs would change what covers what.
    if (m_commands.empty() || m_commands.back().texture != m_texture) {
        m_commands.push_back({m_texture, first, 0});
    }
    const GeoPoint& a = polygon.points[0];
    // A fan around point 0: five points give (0,1,2), (0,2,3) and (0,3,4), nine vertices, matching
    // the count added below. This is correct only for convex outlines.
    for (int i = 1; i + 1 < polygon.count; ++i) {
        const GeoPoint& b = polygon.points[i];
        const GeoPoint& c = polygon.points[i + 1];
        m_vertices.push_back({a.pos.x, a.pos.y, a.pos.z, a.uv.x, a.uv.y, color});
        m_vertices.push_back({b.pos.x, b.pos.y, b.pos.z, b.uv.x, b.uv.y, color});
        m_vertices.push_back({c.pos.x, c.pos.y, c.pos.z, c.uv.x, c.uv.y, color});
    }
    m_commands.back().count += static_cast<GLsizei>((polygon.count - 2) * 3);
}

void UiBatch::Add(const ConvexPolygon& polygon, const DrawSpace& space, std::uint32_t color) {
    // A zero alpha from PackColor means the other channels are zero as well, so nothing would
    // show.
    if (polygon.empty() || (color >> 24) == 0) return;
    m_scratch = polygon;
    if (space.clipped) {
        for (int i = 0; i < m_scratch.count; ++i)
            m_scratch.points[i].pos =
                glm::vec3(space.objectToCanvas * glm::vec4(m_scratch.points[i].pos, 1.0f));
        // The clip rectangle is aligned to the canvas axes, so the cut happens in canvas space. It
        // may change the number of points or leave none, which AddWorld then ignores.
        ClipToRect(m_scratch, space.clip);
        for (int i = 0; i < m_scratch.count; ++i)
            m_scratch.points[i].pos =
                glm::vec3(space.canvasToWorld * glm::vec4(m_scratch.points[i].pos, 1.0f));
    } else {
        for (int i = 0; i < m_scratch.count; ++i)
            m_scratch.points[i].pos =
                glm::vec3(space.objectToWorld * glm::vec4(m_scratch.points[i].pos, 1.0f));
    }
    AddWorld(m_scratch, color);
}

void UiBatch::Flush() {
    // Geometry is dropped even when the program failed to build; otherwise the vectors would grow
    // without end.
    if (m_vertices.empty() || !ready()) {
        m_vertices.clear();
        m_commands.clear();
        return;
    }
    // Runs before any state is set below, so the callback may bind its own textures. It must not
    // call Flush, which would recurse while the vertices are still pending.
    if (m_beforeDraw) m_beforeDraw();
    m_program.Use();
    glUniformMatrix4fv(m_viewProjection, 1, GL_FALSE, glm::value_ptr(m_matrix));
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const auto bytes = static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex));
    if (m_vertices.size() > m_capacity) {
        // At least doubles, so steady growth reallocates rarely: from 1000, a need of 1500 gives
        // 2000, while a need of 5000 gives 5000.
        m_capacity = std::max(m_vertices.size(), m_capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for the last draw to finish with it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_vertices.data());
    glActiveTexture(GL_TEXTURE0);
    for (const Command& c : m_commands) {
        if (c.count == 0) continue;
        glBindTexture(GL_TEXTURE_2D, c.texture);
        glDrawArrays(GL_TRIANGLES, c.first, c.count);
        ++m_drawCalls;
    }
    glBindVertexArray(0);
    m_vertices.clear();
    m_commands.clear();
}

}  // namespace engine
