#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// A pixel rectangle in an atlas page: its lower-left corner and its size.
struct PackedRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Places rectangles on shelves (rows as tall as their tallest entry) in a page that can grow. Glyphs of a
// few sizes fill shelves tightly, and placing is a short scan, which a per-frame cache needs. Every entry
// keeps `padding` empty pixels to its neighbours and the page's edges so filtering never blends two of
// them.
class RectPacker {
public:
    RectPacker(int width, int height, int padding = 1);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Room for a rectangle, or nothing when the page is full (or the rectangle larger than the page).
    std::optional<PackedRect> Insert(int width, int height);
    // A larger page that keeps every placed rectangle where it is (sizes never shrink).
    void Grow(int width, int height);
    // Forgets every rectangle.
    void Reset();
    // The share of the page's area taken by rectangles, 0..1.
    float Occupancy() const;

private:
    struct Shelf {
        int y;
        int height;
        int used;  // x of the first free pixel
    };

    int m_width;
    int m_height;
    int m_padding;
    std::vector<Shelf> m_shelves;
    long long m_area = 0;
};

}  // namespace engine
