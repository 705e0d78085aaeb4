/*
 * Builds the flat convex polygons an interface image is drawn from and cuts them to the shape of a
 * partial fill. BuildImageGeometry starts from one quad or from the cells of a nine-slice grid,
 * then clips them against the fill outline. All clipping ends in ClipHalfPlane, so a convex
 * outline is one such cut per edge. Results are appended to the caller's vector, and only the
 * entries added by the current call are cut or removed.
 */
#include "engine/render/gl/ImageGeometry.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Position and texture coordinate move by the same t, so a corner made by a cut reads the texel
// that was already at that place.
GeoPoint Lerp(const GeoPoint& a, const GeoPoint& b, float t) {
    return {a.pos + (b.pos - a.pos) * t, a.uv + (b.uv - a.uv) * t};
}

// Appends the nine cells (or fewer, without empty ones) of the grid.
void AppendGrid(const NineSliceGrid& g, std::vector<ConvexPolygon>& out) {
    for (int row = 0; row < 3; ++row) {
        if (g.y[row + 1] - g.y[row] <= 0.0f) continue;
        for (int col = 0; col < 3; ++col) {
            // A border of zero puts two grid lines on the same spot; that column has no area and
            // is left out.
            if (g.x[col + 1] - g.x[col] <= 0.0f) continue;
            const Rect cell = Rect::FromMinMax({g.x[col], g.y[row]}, {g.x[col + 1], g.y[row + 1]});
            out.push_back(QuadPolygon(cell, {g.u[col], g.v[row]}, {g.u[col + 1], g.v[row + 1]}));
        }
    }
}

bool HasBorder(const glm::vec4& border) {
    return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f;
}

}  // namespace

ConvexPolygon QuadPolygon(const Rect& rect, glm::vec2 uv0, glm::vec2 uv1) {
    ConvexPolygon p;
    const glm::vec2 lo = rect.min;
    const glm::vec2 hi = rect.max();
    p.Add({{lo.x, lo.y, 0.0f}, {uv0.x, uv0.y}});
    p.Add({{hi.x, lo.y, 0.0f}, {uv1.x, uv0.y}});
    p.Add({{hi.x, hi.y, 0.0f}, {uv1.x, uv1.y}});
    p.Add({{lo.x, hi.y, 0.0f}, {uv0.x, uv1.y}});
    return p;
}

// One pass round the edges: corners on or inside the line stay, and an edge that crosses it adds
// the crossing point. The normal need not have unit length, since only the signs and the ratio of
// the distances matter.
void ClipHalfPlane(ConvexPolygon& polygon, glm::vec2 normal, float limit) {
    if (polygon.count == 0) return;
    ConvexPolygon out;
    for (int i = 0; i < polygon.count; ++i) {
        const GeoPoint& a = polygon.points[i];
        const GeoPoint& b = polygon.points[(i + 1) % polygon.count];
        const float da = glm::dot(normal, glm::vec2(a.pos)) - limit;
        const float db = glm::dot(normal, glm::vec2(b.pos)) - limit;
        if (da <= 0.0f) out.Add(a);
        // Both tests are strict, so a corner exactly on the line is kept once and adds no crossing
        // point, and da - db cannot be zero. With da = -1 and db = 3, t is -1 / -4 = 0.25.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out.Add(Lerp(a, b, da / (da - db)));
    }
    // Written back only now, because a and b refer into the polygon throughout the loop.
    polygon = out;
}

void ClipToRect(ConvexPolygon& polygon, const Rect& rect) {
    // A lower bound is turned into an upper one by negating both sides: x >= 10 becomes -x <= -10.
    ClipHalfPlane(polygon, {-1.0f, 0.0f}, -rect.min.x);
    ClipHalfPlane(polygon, {1.0f, 0.0f}, rect.max().x);
    ClipHalfPlane(polygon, {0.0f, -1.0f}, -rect.min.y);
    ClipHalfPlane(polygon, {0.0f, 1.0f}, rect.max().y);
}

void ClipToConvex(ConvexPolygon& polygon, const glm::vec2* outline, int count) {
    // Stops as soon as fewer than three corners are left; one or two may remain in the polygon, so
    // callers test empty() and not count.
    for (int i = 0; i < count && !polygon.empty(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % count];
        const glm::vec2 edge = b - a;
        if (glm::dot(edge, edge) <= 0.0f) continue;
        // Counter-clockwise: the inside lies left of each edge, so the outward normal points right.
        const glm::vec2 normal{edge.y, -edge.x};
        // Any point of the edge gives the limit. For an edge from (0, 0) to (4, 0) the normal is
        // (0, -4) and the limit 0, which keeps y >= 0.
        ClipHalfPlane(polygon, normal, glm::dot(normal, a));
    }
}

NineSliceGrid NineSlice(const Rect& rect, const glm::vec4& border, const glm::vec2& spriteSize, glm::vec2 uv0,
                        glm::vec2 uv1) {
    const glm::vec4 b = glm::max(border, glm::vec4(0.0f));
    const float w = std::max(rect.size.x, 0.0f);
    const float h = std::max(rect.size.y, 0.0f);
    // Borders of 30 and 30 in a width of 40 give kx = 2/3: each end takes 20 and no middle column
    // is left.
    const float kx = b.x + b.z > w && b.x + b.z > 0.0f ? w / (b.x + b.z) : 1.0f;
    const float ky = b.y + b.w > h && b.y + b.w > 0.0f ? h / (b.y + b.w) : 1.0f;
    // At least one pixel, so that a sprite size of zero does not divide by zero below.
    const glm::vec2 size = glm::max(spriteSize, glm::vec2(1.0f));
    const glm::vec2 lo = rect.min;
    const glm::vec2 hi = rect.min + glm::vec2(w, h);
    NineSliceGrid g;
    g.x = {lo.x, lo.x + b.x * kx, hi.x - b.z * kx, hi.x};
    g.y = {lo.y, lo.y + b.y * ky, hi.y - b.w * ky, hi.y};
    const glm::vec2 du = uv1 - uv0;
    // The texture lines use the borders before shrinking, so a narrow image squeezes its whole end
    // caps and does not crop them. A 16 pixel border on a 64 pixel sprite lies a quarter of the
    // way from uv0 to uv1.
    g.u = {uv0.x, uv0.x + du.x * std::min(1.0f, b.x / size.x), uv1.x - du.x * std::min(1.0f, b.z / size.x),
           uv1.x};
    g.v = {uv0.y, uv0.y + du.y * std::min(1.0f, b.y / size.y), uv1.y - du.y * std::min(1.0f, b.w / size.y),
           uv1.y};
    return g;
}

void BuildImageGeometry(const ImageShape& shape, std::vector<ConvexPolygon>& out) {
    const Rect& r = shape.rect;
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
    const bool sliced = shape.type != ImageType::Simple && HasBorder(shape.border);
    // A filled image without an outline is drawn whole, while one whose outline has under three
    // points draws nothing.
    if (shape.type != ImageType::Filled || !shape.fill) {
        if (sliced) {
            AppendGrid(NineSlice(r, shape.border, shape.spriteSize, shape.uv0, shape.uv1), out);
        } else {
            out.push_back(QuadPolygon(r, shape.uv0, shape.uv1));
        }
        return;
    }
    const std::vector<glm::vec2>& fill = *shape.fill;
    if (fill.size() < 3) return;
    // The fill is convex except for a radial one past half a turn; cut that into the fan's triangles.
    const bool fan = fill.size() > 4;
    std::array<glm::vec2, 3> triangle;
    thread_local std::vector<ConvexPolygon> pieces;  // kept between calls: no allocation once warm
    pieces.clear();
    const size_t first = out.size();
    if (sliced) {
        AppendGrid(NineSlice(r, shape.border, shape.spriteSize, shape.uv0, shape.uv1), out);
    } else {
        out.push_back(QuadPolygon(r, shape.uv0, shape.uv1));
    }
    const size_t cells = out.size() - first;
    // Fill points are shares of the rectangle: (0.5, 0.5) in one at (10, 20) of size (100, 40)
    // lands on (60, 40).
    auto toRect = [&](glm::vec2 unit) { return r.min + unit * r.size; };
    if (!fan) {
        // Four slots are enough, as any longer outline takes the fan branch.
        std::array<glm::vec2, 4> outline;
        for (size_t i = 0; i < fill.size(); ++i)
            outline[i] = toRect(fill[i]);
        for (size_t c = 0; c < cells; ++c)
            ClipToConvex(out[first + c], outline.data(), static_cast<int>(fill.size()));
    } else {
        // Each cell against each triangle of the fan (centre first, then the rim in order).
        for (size_t c = 0; c < cells; ++c) {
            // A fan of n points has n - 2 triangles, so six points give four.
            for (size_t i = 1; i + 1 < fill.size(); ++i) {
                triangle = {toRect(fill[0]), toRect(fill[i]), toRect(fill[i + 1])};
                // Cut a copy, since the next triangle needs the whole cell again.
                ConvexPolygon piece = out[first + c];
                ClipToConvex(piece, triangle.data(), 3);
                if (!piece.empty()) pieces.push_back(piece);
            }
        }
        // The whole cells were only the stock to cut from; the pieces take their place.
        out.resize(first);
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    // Cells clipped in place may have ended up empty. The search starts at first, so polygons from
    // earlier calls stay.
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [](const ConvexPolygon& p) { return p.empty(); }),
              out.end());
}

}  // namespace engine
