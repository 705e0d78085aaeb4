#pragma once

#include "engine/data/Sprite.h"
#include "engine/render/gl/Bitmap.h"

namespace engine {

// Draws a shape sprite (rounded rectangle, circle, star, gradient) into a bitmap of the given size, with
// edges anti-aliased over one pixel. `scale` is bitmap pixels per sprite pixel (shapes are drawn larger than
// their sprite size to stay sharp when scaled up), so a corner radius of 10 sprite pixels is 20 bitmap
// pixels at scale 2. Transparent pixels keep the shape's colour so filtering leaves no dark rim.
Bitmap RasterizeShape(const Sprite& sprite, int width, int height, float scale);

// A round dot fading from opaque at the centre to transparent at the rim: what particles without a sprite
// look like.
Bitmap SoftDot(int size);

}  // namespace engine
