/*
 * Turns the fields of a data template into settings on the interface components.
 * RegisterUiComponents pairs type names with loader functions; a loader takes values out of a
 * FieldReader by key and passes them to its component's setters, mostly through the GetInto
 * helpers for plain and ranged values and GetEnumField for names. References to other objects are
 * handed over as callbacks, because the tree they point into is not complete while fields are
 * being read.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/NameMatch.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFieldLoaders.h"

namespace engine {
namespace {

// Reads a field into a value that has a getter and a setter.
template <class T, class Obj, class Getter, class Setter>
void GetInto(const FieldReader& fields, std::string_view key, Obj& obj, Getter get, Setter set) {
    // The current value seeds the read. The setter runs only when Get succeeds, so an absent key
    // leaves the component's own default alone and causes no setter call.
    T value = (obj.*get)();
    if (fields.Get(key, value)) (obj.*set)(value);
}

// The same for a number with a sane range (clamped, with a warning).
template <class T, class Obj, class Getter, class Setter, class Bound>
void GetInto(const FieldReader& fields, std::string_view key, Obj& obj, Getter get, Setter set, Bound lo,
             Bound hi) {
    // T is named by the caller while the bounds have a type of their own, so a glm::vec2 can be
    // checked against two plain floats, as sizeDelta is.
    T value = (obj.*get)();
    if (fields.GetInRange(key, value, lo, hi)) (obj.*set)(value);
}

// Sizes and counts of the interface, far beyond anything a 720 x 1280 design uses.
constexpr float kLongestSide = 8192.0f;
// Shared by fontSize, minSize and maxSize, so the best-fit range cannot go beyond what the plain
// font size allows.
constexpr int kLargestFont = 300;

void LoadRectTransform(RectTransform& rt, const FieldReader& f) {
    // Fields are applied in the order of these lines, whatever order the data lists them in.
    GetInto<glm::vec2>(f, "anchorMin", rt, &RectTransform::anchorMin, &RectTransform::SetAnchorMin);
    GetInto<glm::vec2>(f, "anchorMax", rt, &RectTransform::anchorMax, &RectTransform::SetAnchorMax);
    GetInto<glm::vec2>(f, "pivot", rt, &RectTransform::pivot, &RectTransform::SetPivot);
    // The lower bound is negative, so a delta of -40 passes unchanged while -9000 becomes -8192.
    GetInto<glm::vec2>(f, "sizeDelta", rt, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta,
                       -kLongestSide, kLongestSide);
    // Starts from zero and not from the current value; that start never reaches the component,
    // because the setter runs only after a successful read.
    glm::vec2 anchored{0.0f};
    if (f.Get("anchoredPosition", anchored)) rt.SetAnchoredPosition(anchored);
}

// Two spellings map to each mode, so "world" and "worldSpace" give the same result. The optional
// lets GetEnumField tell an unknown name from a known one.
std::optional<CanvasRenderMode> RenderModeFromName(std::string_view name) {
    return ui_names::Lookup<CanvasRenderMode>(name,
                                              {{"overlay", CanvasRenderMode::ScreenSpaceOverlay},
                                               {"screenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                               {"world", CanvasRenderMode::WorldSpace},
                                               {"worldSpace", CanvasRenderMode::WorldSpace}});
}

void LoadCanvas(Canvas& canvas, const FieldReader& f) {
    // An unknown name keeps the mode the canvas already had, because the lambda is called only
    // with a parsed value.
    GetEnumField<CanvasRenderMode>(f, "renderMode", RenderModeFromName, "overlay or world",
                                   [&](CanvasRenderMode m) { canvas.SetRenderMode(m); });
    // The bounds are those of a signed 16-bit integer, so 40000 is stored as 32767.
    GetInto<int>(f, "sortingOrder", canvas, &Canvas::sortingOrder, &Canvas::SetSortingOrder, -32768, 32767);
    // At least 1 on each side, so a zero or negative resolution from the data does not reach the
    // canvas.
    GetInto<glm::vec2>(f, "referenceResolution", canvas, &Canvas::referenceResolution,
                       &Canvas::SetReferenceResolution, 1.0f, kLongestSide);
    GetInto<float>(f, "matchWidthOrHeight", canvas, &Canvas::matchWidthOrHeight,
                   &Canvas::SetMatchWidthOrHeight, 0.0f, 1.0f);
    // The callback holds the canvas by reference, so the canvas must still exist when it runs, and
    // keeps its own copy of the location text for the error message.
    if (f.Has("eventCamera")) {
        // Resolved once the whole tree exists, after this reader is gone.
        f.GetObject("eventCamera", [&canvas, where = f.where()](GameObject* object) {
            // A null object gives a null camera without a message here; only an object that exists
            // but lacks a Camera is logged.
            Camera* camera = object ? object->GetComponent<Camera>() : nullptr;
            if (object && !camera) Log::Error("{}: eventCamera: the object has no Camera", where);
            // Reached in every case, so a reference that yields no Camera sets the event camera to
            // nullptr instead of keeping an earlier one.
            canvas.SetEventCamera(camera);
        });
    }
}

void LoadCanvasGroup(CanvasGroup& group, const FieldReader& f) {
    GetInto<float>(f, "alpha", group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, 0.0f, 1.0f);
    GetInto<bool>(f, "interactable", group, &CanvasGroup::interactable, &CanvasGroup::SetInteractable);
    GetInto<bool>(f, "blocksRaycasts", group, &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
    GetInto<bool>(f, "ignoreParentGroups", group, &CanvasGroup::ignoreParentGroups,
                  &CanvasGroup::SetIgnoreParentGroups);
}

// Fields common to images and texts. LoadImage and LoadText call it first, so color and
// raycastTarget are read the same way for both.
void LoadGraphic(Graphic& graphic, const FieldReader& f) {
    GetInto<Color>(f, "color", graphic, &Graphic::color, &Graphic::SetColor);
    GetInto<bool>(f, "raycastTarget", graphic, &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

void LoadImage(Image& image, const FieldReader& f) {
    LoadGraphic(image, f);
    std::string sprite;
    if (f.Get("sprite", sprite)) image.SetSprite(std::move(sprite));
    // Naming a fill method is enough to make a filled image.
    if (f.Has("fillMethod") && !f.Has("type")) image.SetType(ImageType::Filled);
    // A type that is written out wins over the one implied above: fillMethod "radial360" alone
    // gives a filled image, but with type "simple" beside it the image is simple and the method is
    // merely stored. A misspelt type also blocks the implied one, since the key is present, and
    // leaves the type as it was.
    GetEnumField<ImageType>(f, "type", ImageTypeFromName, "simple, sliced or filled",
                            [&](ImageType t) { image.SetType(t); });
    GetEnumField<FillMethod>(f, "fillMethod", FillMethodFromName, "horizontal, vertical or radial360",
                             [&](FillMethod m) { image.SetFillMethod(m); });
    // Clamped, so an origin of 7 becomes 3. It is read whatever the image type or fill method is.
    GetInto<int>(f, "fillOrigin", image, &Image::fillOrigin, &Image::SetFillOrigin, 0, 3);
    GetInto<bool>(f, "fillClockwise", image, &Image::fillClockwise, &Image::SetFillClockwise);
    GetInto<float>(f, "fillAmount", image, &Image::fillAmount, &Image::SetFillAmount, 0.0f, 1.0f);
    GetInto<bool>(f, "preserveAspect", image, &Image::preserveAspect, &Image::SetPreserveAspect);
}

void LoadText(Text& text, const FieldReader& f) {
    LoadGraphic(text, f);
    std::string content;
    if (f.Get("text", content)) text.SetText(std::move(content));
    GetInto<int>(f, "fontSize", text, &Text::fontSize, &Text::SetFontSize, 1, kLargestFont);
    // TextAnchorFromName also serves the grid's childAlignment, so a change to the names it knows
    // affects both.
    GetEnumField<TextAnchor>(f, "alignment", TextAnchorFromName, "upperLeft .. lowerRight, or center",
                             [&](TextAnchor a) { text.SetAlignment(a); });
    GetEnumField<FontStyle>(f, "fontStyle", FontStyleFromName, "normal, bold, italic or boldAndItalic",
                            [&](FontStyle s) { text.SetFontStyle(s); });
    GetInto<bool>(f, "bestFit", text, &Text::bestFit, &Text::SetBestFit);
    // SetBestFitRange takes both ends in one call, so each starts from the current value and a
    // template may name only one. With a current range of 10 to 40, minSize 20 alone gives
    // SetBestFitRange(20, 40). With neither field the call is left out.
    int minSize = text.minSize();
    int maxSize = text.maxSize();
    const bool haveMin = f.GetInRange("minSize", minSize, 1, kLargestFont);
    const bool haveMax = f.GetInRange("maxSize", maxSize, 1, kLargestFont);
    if (haveMin || haveMax) text.SetBestFitRange(minSize, maxSize);
}

void LoadButton(Button& button, const FieldReader& f) {
    GetInto<bool>(f, "interactable", button, &Button::interactable, &Button::SetInteractable);
    // Values above 1 are accepted up to 4, so 1.2 is kept and 5 becomes 4.
    GetInto<float>(f, "pressedScale", button, &Button::pressedScale, &Button::SetPressedScale, 0.0f, 4.0f);
}

void LoadGrid(GridLayoutGroup& grid, const FieldReader& f) {
    glm::vec4 padding{0.0f};
    if (f.Get("padding", padding)) grid.SetPadding({padding.x, padding.y, padding.z, padding.w});
    GetInto<glm::vec2>(f, "cellSize", grid, &GridLayoutGroup::cellSize, &GridLayoutGroup::SetCellSize);
    GetInto<glm::vec2>(f, "spacing", grid, &GridLayoutGroup::spacing, &GridLayoutGroup::SetSpacing);
    GetEnumField<GridCorner>(f, "startCorner", GridCornerFromName,
                             "upperLeft, upperRight, lowerLeft or lowerRight",
                             [&](GridCorner c) { grid.SetStartCorner(c); });
    GetEnumField<GridAxis>(f, "startAxis", GridAxisFromName, "horizontal or vertical",
                           [&](GridAxis a) { grid.SetStartAxis(a); });
    GetEnumField<TextAnchor>(f, "childAlignment", TextAnchorFromName, "upperLeft .. lowerRight",
                             [&](TextAnchor a) { grid.SetChildAlignment(a); });
    GetEnumField<GridConstraint>(f, "constraint", GridConstraintFromName,
                                 "flexible, fixedColumnCount or fixedRowCount",
                                 [&](GridConstraint c) { grid.SetConstraint(c); });
    // Read whatever the constraint is, so a count given beside a flexible constraint is still
    // stored.
    GetInto<int>(f, "constraintCount", grid, &GridLayoutGroup::constraintCount,
                 &GridLayoutGroup::SetConstraintCount);
}

void LoadFitter(ContentSizeFitter& fitter, const FieldReader& f) {
    // The results of Get need no check, because both locals start from the fitter's current flags.
    // SetFit runs even when neither field is present, and then repeats what was there.
    bool width = fitter.fitWidth();
    bool height = fitter.fitHeight();
    f.Get("fitWidth", width);
    f.Get("fitHeight", height);
    fitter.SetFit(width, height);
}

void LoadLayoutElement(LayoutElement& element, const FieldReader& f) {
    GetInto<bool>(f, "ignoreLayout", element, &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout);
}

void LoadScrollRect(ScrollRect& scroll, const FieldReader& f) {
    // Both callbacks hold the scroll view by reference, so it must outlive them. The object is
    // passed on unchecked, nullptr included; without the key no callback is handed over.
    if (f.Has("content")) f.GetObject("content", [&scroll](GameObject* o) { scroll.SetContent(o); });
    if (f.Has("viewport")) f.GetObject("viewport", [&scroll](GameObject* o) { scroll.SetViewport(o); });
    // SetAxes takes both flags together, so an axis the data leaves out is filled from the current
    // setting: with both on, horizontal false alone gives SetAxes(false, true).
    bool horizontal = scroll.horizontal();
    bool vertical = scroll.vertical();
    f.Get("horizontal", horizontal);
    f.Get("vertical", vertical);
    scroll.SetAxes(horizontal, vertical);
    GetEnumField<ScrollMovement>(f, "movementType", ScrollMovementFromName,
                                 "unrestricted, elastic or clamped",
                                 [&](ScrollMovement m) { scroll.SetMovementType(m); });
    GetInto<float>(f, "elasticity", scroll, &ScrollRect::elasticity, &ScrollRect::SetElasticity);
    GetInto<bool>(f, "inertia", scroll, &ScrollRect::inertia, &ScrollRect::SetInertia);
    GetInto<float>(f, "decelerationRate", scroll, &ScrollRect::decelerationRate,
                   &ScrollRect::SetDecelerationRate);
}

void LoadMask(Mask& mask, const FieldReader& f) {
    GetInto<bool>(f, "showMaskGraphic", mask, &Mask::showMaskGraphic, &Mask::SetShowMaskGraphic);
}

}  // namespace

// The strings are the names templates use, so renaming one breaks the templates that mention it,
// even if the C++ class keeps its name.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform", LoadRectTransform);
    registry.Register<Canvas>("Canvas", LoadCanvas);
    registry.Register<CanvasGroup>("CanvasGroup", LoadCanvasGroup);
    registry.Register<Image>("Image", LoadImage);
    registry.Register<Text>("Text", LoadText);
    registry.Register<Button>("Button", LoadButton);
    registry.Register<GridLayoutGroup>("GridLayoutGroup", LoadGrid);
    registry.Register<ContentSizeFitter>("ContentSizeFitter", LoadFitter);
    registry.Register<LayoutElement>("LayoutElement", LoadLayoutElement);
    registry.Register<ScrollRect>("ScrollRect", LoadScrollRect);
    registry.Register<Mask>("Mask", LoadMask);
    // Registered without a loader, so no fields are read for it here.
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<ParticleSystem>("ParticleSystem", LoadParticleSystem);
}

}  // namespace engine
