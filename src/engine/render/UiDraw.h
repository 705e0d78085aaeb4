#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace engine {

class GameObject;

// What the interface hands the renderer each frame: plain records of what to draw, in drawing order. The
// interface widgets fill them (UiDrawList); the renderer reads nothing else of the interface. Strings and
// runs are views of the widgets' own, valid until the interface next changes (the frame they were taken in).

// How an image covers its rectangle: stretched, nine-sliced by its sprite's borders, or filled in part.
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A stretch of text drawn in one colour.
struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A canvas: screen space (its world is screen pixels, drawn over the scene) or placed in the scene (drawn
// among the scene's see-through things by depth), with its records.
enum class UiCanvasSpace { Screen, World };
struct UiCanvasRecord {
    UiCanvasSpace space = UiCanvasSpace::Screen;
    int sortingOrder = 0;  // the records come sorted; kept for those who look
    glm::mat4 canvasToWorld{1.0f};
    glm::vec3 position{0.0f};  // its object's world position, which world canvases are sorted by
    int layer = 0;             // its object's layer, for the cameras' culling masks
    std::uint32_t firstItem = 0;
    std::uint32_t itemCount = 0;
};

// An image: a sprite by logical name ("" plain white) in the record's rectangle.
struct UiImageFields {
    std::string_view sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    glm::vec2 pivot{0.5f};  // where a rectangle kept to the sprite's aspect sits in the record's
};

// A text: the string as written and its runs in their colours.
struct UiTextFields {
    std::string_view text;
    std::span<const TextRun> runs;
    bool richText = false;  // the string holds colour tags, read into the runs
    int fontSize = 14;      // the size to draw at: with best fit, the one fitted in minSize..maxSize
    bool bestFit = false;
    int minSize = 0;
    int maxSize = 0;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// One particle as a square facing the viewer: its centre, side and colour.
struct ParticleQuad {
    glm::vec3 centre{0.0f};
    float size = 0.0f;
    Color color;
};

// The particles of an interface object, quads in the object's own space.
struct UiParticleFields {
    std::string_view sprite;  // "" a soft dot
    std::uint32_t first = 0;  // into UiDrawRecords::quads
    std::uint32_t count = 0;
};

enum class UiDrawKind : std::uint8_t { Image, Text, Particles };

// One thing drawn on a canvas.
struct UiDrawRecord {
    UiDrawKind kind = UiDrawKind::Image;
    std::uint32_t canvas = 0;            // into UiDrawRecords::canvases
    const GameObject* object = nullptr;  // whose it is, for tests and tools: drawing needs none of it
    glm::mat4 matrix{1.0f};              // object space to world space
    Rect rect;                           // the object's rectangle in its own space
    Color color;
    float alpha = 1.0f;  // the groups' alpha above it, times the colour's own for images and text
    bool clipped = false;
    Rect clip;  // with `clipped`: what the masks above leave visible, in the canvas's own space
    UiImageFields image;
    UiTextFields text;
    UiParticleFields particles;
};

// Particles in the scene, drawn as billboards among its see-through things: quads in world space.
struct SceneParticlesRecord {
    glm::vec3 position{0.0f};  // the system's world position, which it is sorted by
    int layer = 0;
    std::string_view sprite;
    std::uint32_t first = 0;  // into UiDrawRecords::quads
    std::uint32_t count = 0;
};

// A frame's records, kept and refilled frame after frame so that steady frames do not allocate.
struct UiDrawRecords {
    std::vector<UiCanvasRecord> canvases;  // bottom first
    std::vector<UiDrawRecord> items;       // by canvas, in drawing order
    std::vector<ParticleQuad> quads;
    std::vector<SceneParticlesRecord> sceneParticles;

    void Clear() {
        canvases.clear();
        items.clear();
        quads.clear();
        sceneParticles.clear();
    }
    std::span<const UiDrawRecord> ItemsOf(const UiCanvasRecord& canvas) const {
        return std::span<const UiDrawRecord>(items).subspan(canvas.firstItem, canvas.itemCount);
    }
    std::span<const ParticleQuad> QuadsOf(std::uint32_t first, std::uint32_t count) const {
        return std::span<const ParticleQuad>(quads).subspan(first, count);
    }
};

}  // namespace engine
