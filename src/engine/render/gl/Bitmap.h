#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// An RGBA picture in memory, 8 bits a channel, straight (not premultiplied) alpha, top row first as image
// files and fonts deliver them.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

// Scales by area averaging, weighting colour by alpha so transparent pixels leave no dark fringe; the
// right filter for shrinking emoji drawn at the font's one big size.
Bitmap ResizeArea(const Bitmap& source, int width, int height);

// The picture scaled to fit inside width x height keeping its aspect, centred on a transparent canvas.
Bitmap FitInside(const Bitmap& source, int width, int height);

}  // namespace engine
