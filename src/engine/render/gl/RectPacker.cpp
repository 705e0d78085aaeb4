#include "engine/render/gl/RectPacker.h"

#include <algorithm>

namespace engine {

RectPacker::RectPacker(int width, int height, int padding)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_padding(std::max(0, padding)) {}

std::optional<PackedRect> RectPacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0) return PackedRect{0, 0, 0, 0};
    const int w = width + m_padding;
    const int h = height + m_padding;
    if (w + m_padding > m_width || h + m_padding > m_height) return std::nullopt;
    // The lowest shelf that fits and wastes at most a third of its height.
    Shelf* best = nullptr;
    for (Shelf& shelf : m_shelves) {
        if (shelf.height < h || shelf.used + w > m_width || shelf.height * 2 > h * 3) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    // The top shelf may still grow, as nothing sits above it.
    if (!best && !m_shelves.empty()) {
        Shelf& top = m_shelves.back();
        if (top.used + w <= m_width && top.height < h && top.height * 3 >= h * 2 && top.y + h <= m_height) {
            top.height = h;
            best = &top;
        }
    }
    if (!best) {
        const int y = m_shelves.empty() ? m_padding : m_shelves.back().y + m_shelves.back().height;
        if (y + h > m_height) return std::nullopt;
        m_shelves.push_back({y, h, m_padding});
        best = &m_shelves.back();
    }
    const PackedRect out{best->used, best->y, width, height};
    best->used += w;
    m_area += static_cast<long long>(width) * height;
    return out;
}

// Shelves reach the right edge, so a wider page gives each of them more room at once.
void RectPacker::Grow(int width, int height) {
    m_width = std::max(m_width, width);
    m_height = std::max(m_height, height);
}

void RectPacker::Reset() {
    m_shelves.clear();
    m_area = 0;
}

float RectPacker::Occupancy() const {
    return static_cast<float>(static_cast<double>(m_area) / (static_cast<double>(m_width) * m_height));
}

}  // namespace engine
