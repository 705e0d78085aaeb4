#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_image.h>

namespace e2e {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// How far apart two colours are: the sum of the channels' differences.
inline int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A rectangle of a picture as fractions of its width and height, measured from the top-left corner, so the
// checks hold at any window size.
struct Region {
    float left;
    float top;
    float right;
    float bottom;
};

// A screenshot as a player sees it: RGB pixels, the top row first.
class Picture {
public:
    explicit Picture(const std::string& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &m_width, &m_height, &channels, 3);
        if (data == nullptr) return;
        m_pixels.assign(data, data + static_cast<size_t>(m_width) * m_height * 3);
        stbi_image_free(data);
    }

    bool loaded() const { return !m_pixels.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * m_width + x) * 3;
        return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2]};
    }

    // The share (0..1) of the region's pixels that pass the test.
    double Share(const Region& region, const std::function<bool(Rgb)>& test) const {
        long passed = 0;
        long total = 0;
        ForEach(region, [&](Rgb c) {
            ++total;
            if (test(c)) ++passed;
        });
        return total > 0 ? static_cast<double>(passed) / static_cast<double>(total) : 0.0;
    }

    Rgb Mean(const Region& region) const {
        long r = 0, g = 0, b = 0, n = 0;
        ForEach(region, [&](Rgb c) {
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        });
        if (n == 0) return {};
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }

    // How many different colours the whole picture holds (a blank frame has one or two).
    size_t Colours() const {
        std::set<uint32_t> seen;
        for (size_t i = 0; i < m_pixels.size(); i += 3)
            seen.insert(uint32_t{m_pixels[i]} << 16 | uint32_t{m_pixels[i + 1]} << 8 | m_pixels[i + 2]);
        return seen.size();
    }

private:
    void ForEach(const Region& region, const std::function<void(Rgb)>& visit) const {
        const int x0 = std::clamp(static_cast<int>(region.left * m_width), 0, m_width);
        const int x1 = std::clamp(static_cast<int>(region.right * m_width), 0, m_width);
        const int y0 = std::clamp(static_cast<int>(region.top * m_height), 0, m_height);
        const int y1 = std::clamp(static_cast<int>(region.bottom * m_height), 0, m_height);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                visit(At(x, y));
        }
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_pixels;
};

// The game's sky: light blue, blue well above red (#6EC6F5 at the top to #D9F1FF at the horizon).
inline bool IsSky(Rgb c) {
    return c.b >= 200 && c.b - c.r >= 25 && c.g >= c.r && c.b >= c.g;
}

// The collect and confirm green (#5BD16A, pressed #3FAE4F).
inline bool IsGreen(Rgb c) {
    return c.g - c.r >= 40 && c.g - c.b >= 40;
}

// Panel faces: white or nearly so.
inline bool IsLight(Rgb c) {
    return c.r >= 225 && c.g >= 225 && c.b >= 225;
}

}  // namespace e2e
