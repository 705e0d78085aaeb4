#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"
#include "engine/render/ImageFill.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Graphic.h"

namespace engine {

std::optional<ImageType> ImageTypeFromName(std::string_view name);    // "simple", "sliced", "filled"
std::optional<FillMethod> FillMethodFromName(std::string_view name);  // "horizontal", "vertical", "radial360"

// A sprite drawn in the rectangle. The sprite is kept by its logical name ("Atlas/UI/coin_02"); the renderer
// resolves it. A filled image shows the part `fillAmount` (0..1, clamped) of the rectangle by its fill method
// and origin: horizontal 0 left / 1 right; vertical 0 bottom / 1 top; radial 360 0 bottom / 1 right / 2 top
// / 3 left, sweeping clockwise unless told otherwise. Hit-testing uses the whole rectangle, as the fill is
// only a look.
class Image final : public Graphic {
public:
    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string name) { m_sprite = std::move(name); }
    ImageType type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool value) { m_fillClockwise = value; }
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value) { m_preserveAspect = value; }

    // The rectangle the sprite covers inside `rect`: all of it, or with preserveAspect the largest part with
    // the sprite's aspect, placed by the rectangle's pivot.
    Rect DrawRect(const Rect& rect, const glm::vec2& pivot, const glm::vec2& spriteSize) const;
    // The visible part as a polygon in the unit square (0,0 bottom-left .. 1,1 top-right), counter-clockwise;
    // the whole square unless the image is filled. Empty at fill 0.
    std::vector<glm::vec2> FillPolygon() const;
    // The same into `out`, reusing its storage (the renderer calls this every frame).
    void FillPolygon(std::vector<glm::vec2>& out) const;

private:
    std::string m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
};

}  // namespace engine
