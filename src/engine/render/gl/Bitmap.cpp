/*
 * Scales RGBA pictures by averaging the source area under each target pixel. FitInside picks one
 * scale for both axes, leaves the filtering to ResizeArea and copies the result row by row into
 * the middle of a transparent canvas. Target sizes below 1 are raised to 1, and an empty source
 * gives a transparent picture of the target size.
 */
#include "engine/render/gl/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bitmap ResizeArea(const Bitmap& source, int width, int height) {
    Bitmap out(std::max(1, width), std::max(1, height));
    if (source.empty()) return out;
    const double sx = static_cast<double>(source.width) / out.width;
    const double sy = static_cast<double>(source.height) / out.height;
    for (int y = 0; y < out.height; ++y) {
        const double y0 = y * sy;
        const double y1 = std::min<double>(source.height, (y + 1) * sy);
        for (int x = 0; x < out.width; ++x) {
            const double x0 = x * sx;
            const double x1 = std::min<double>(source.width, (x + 1) * sx);
            double sum[4] = {0, 0, 0, 0};
            double weight = 0.0;
            // Each source pixel counts by how much of it the target pixel covers (enlarging works too).
            for (int py = static_cast<int>(y0); py < static_cast<int>(std::ceil(y1)); ++py) {
                // The part of source row py inside the target pixel. Shrinking 3 rows to 2 makes
                // sy 1.5, so target row 0 takes source row 0 with weight 1 and row 1 with 0.5.
                const double wy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
                if (wy <= 0.0) continue;
                for (int px = static_cast<int>(x0); px < static_cast<int>(std::ceil(x1)); ++px) {
                    const double wx = std::min<double>(px + 1, x1) - std::max<double>(px, x0);
                    if (wx <= 0.0) continue;
                    const std::uint8_t* p = source.At(px, py);
                    const double w = wx * wy;
                    const double a = p[3] * w;
                    sum[0] += p[0] * a;
                    sum[1] += p[1] * a;
                    sum[2] += p[2] * a;
                    sum[3] += a;
                    weight += w;
                }
            }
            std::uint8_t* q = out.At(x, y);
            if (weight <= 0.0) continue;
            const double alpha = sum[3] / weight;
            // Dividing by the summed alpha, not the area, gives straight colour again: a pixel
            // half covered by opaque red and half by clear keeps red 255, with alpha 127.5 rounded
            // to 128.
            for (int c = 0; c < 3; ++c)
                q[c] = sum[3] > 0.0
                           ? static_cast<std::uint8_t>(std::lround(std::clamp(sum[c] / sum[3], 0.0, 255.0)))
                           : 0;
            q[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 255.0)));
        }
    }
    return out;
}

Bitmap FitInside(const Bitmap& source, int width, int height) {
    Bitmap out(std::max(1, width), std::max(1, height));
    if (source.empty()) return out;
    const double scale = std::min(static_cast<double>(out.width) / source.width,
                                  static_cast<double>(out.height) / source.height);
    // A 200x100 source in 64x64 has scale 0.32 and becomes 64x32, placed 16 rows down. The lower
    // clamp keeps a very thin picture one pixel thick.
    const int w = std::clamp(static_cast<int>(std::lround(source.width * scale)), 1, out.width);
    const int h = std::clamp(static_cast<int>(std::lround(source.height * scale)), 1, out.height);
    const Bitmap scaled = ResizeArea(source, w, h);
    const int ox = (out.width - w) / 2;
    const int oy = (out.height - h) / 2;
    for (int y = 0; y < h; ++y)
        std::copy_n(scaled.At(0, y), static_cast<size_t>(w) * 4, out.At(ox, oy + y));
    return out;
}

}  // namespace engine
