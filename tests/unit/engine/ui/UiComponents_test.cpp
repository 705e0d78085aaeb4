/*
 * Builds widgets from JSON templates and checks what reaches the live components. The fixture
 * registers the UI component types, then Make parses a text and instantiates it, and the tests
 * read the result through the components' own getters and fields. Three outcomes are told apart:
 * good values arrive as written, numbers out of range are clamped with a warning, and unknown
 * names are reported as errors while the default stays. The last test goes on to place a window
 * under a canvas and tap it, so template, layout and input are tried together.
 */
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "unit/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class UiComponentsTest : public testing::UiTest {
public:
    // The registry is global while a fixture is made for each test, so the same types are
    // registered again and again within one run, and that has to be harmless.
    UiComponentsTest() { RegisterUiComponents(ComponentRegistry::Global()); }

    // Parses the text under the name "ui/Test", which warnings are later expected to quote, and
    // instantiates it below the parent if one is given. A text that does not parse fails the test
    // and gives null, so callers assert on the result before using it.
    GameObject* Make(const char* text, GameObject* parent = nullptr) {
        auto made = Template::Parse(text, "ui/Test");
        EXPECT_NE(made, nullptr);
        return made ? Instantiate(*made, parent) : nullptr;
    }
};

TEST_F(UiComponentsTest, TemplatesSetEveryWidgetField) {
    // The root holds the components that concern a whole window, and the children hold one widget
    // or two each. The scroll rect names its content and viewport by path, "View/List" and "View",
    // although those children come later in the text.
    GameObject* root = Make(R"({"name": "Win", "components": [
        {"type": "Canvas", "fields": {"renderMode": "world", "sortingOrder": 3, "referenceResolution": [360, 640],
            "matchWidthOrHeight": 1}},
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0, 1],
            "sizeDelta": [-10, 20], "anchoredPosition": [5, 6]}},
        {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false, "blocksRaycasts": false,
            "ignoreParentGroups": true}},
        {"type": "GridLayoutGroup", "fields": {"padding": [1, 2, 3, 4], "cellSize": [80, 90], "spacing": [5, 6],
            "startCorner": "lowerRight", "startAxis": "vertical", "childAlignment": "middleCenter",
            "constraint": "fixedRowCount", "constraintCount": 4}},
        {"type": "ContentSizeFitter", "fields": {"fitWidth": true, "fitHeight": false}},
        {"type": "ScrollRect", "fields": {"content": "View/List", "viewport": "View", "horizontal": false,
            "movementType": "clamped", "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5}}],
      "children": [
        {"name": "Icon", "components": [{"type": "Image", "fields": {"sprite": "Atlas/UI/coin_02",
            "color": "#FF000080", "raycastTarget": false, "fillMethod": "radial360", "fillOrigin": 2,
            "fillClockwise": false, "fillAmount": 1.5, "preserveAspect": true}}]},
        {"name": "Label", "components": [{"type": "Text", "fields": {"text": "<color=#FFFFFF>Lv</color> 3",
            "fontSize": 34, "color": "#1F2A44", "alignment": "middleRight", "fontStyle": "bold",
            "bestFit": true, "minSize": 12, "maxSize": 30}}, {"type": "LayoutElement",
            "fields": {"ignoreLayout": true}}]},
        {"name": "Buy", "components": [{"type": "Button", "fields": {"interactable": false,
            "pressedScale": 0.9}}]},
        {"name": "View", "components": [{"type": "Mask", "fields": {"showMaskGraphic": false}}],
         "children": [{"name": "List", "components": [{"type": "RectMask2D"}]}]},
        {"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {"duration": 0.6, "looping": false,
            "startDelay": 0.1, "startLifetime": [0.3, 0.6], "startSpeed": 2, "startSize": [0.5, 1],
            "startColor": {"min": "#FFFFFF", "max": "#CCCCCC"}, "gravityModifier": -0.2,
            "simulationSpace": "world", "playOnAwake": false, "useUnscaledTime": true, "maxParticles": 50,
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}, {"time": 0.2, "count": 4, "cycles": 2,
            "interval": 0.1}], "shape": {"type": "sphere", "radius": 0.3}, "sizeOverLifetime": {"start": 1,
            "end": 2}, "colorOverLifetime": {"start": "#FFFFFFFF", "end": "#FFFFFF00"},
            "sprite": "Atlas/Fx/puff"}}]}]})");
    // This has to be an assertion that ends the test, since everything below dereferences the
    // root.
    ASSERT_NE(root, nullptr);
    // A bad value does not stop a template from loading, it only logs an error, so a clean load
    // has to be checked separately from the root being there.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    const Canvas& canvas = *root->GetComponent<Canvas>();
    EXPECT_EQ(canvas.renderMode(), CanvasRenderMode::WorldSpace);
    EXPECT_EQ(canvas.sortingOrder(), 3);
    EXPECT_EQ(canvas.referenceResolution(), glm::vec2(360, 640));
    EXPECT_EQ(canvas.matchWidthOrHeight(), 1.0f);

    const RectTransform& rt = *RectTransform::Of(*root);
    EXPECT_EQ(rt.anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rt.anchorMax(), glm::vec2(1, 0.5f));
    EXPECT_EQ(rt.pivot(), glm::vec2(0, 1));
    // A negative size is legal, as it makes a stretched rectangle smaller than its anchors, so the
    // range check must let -10 through.
    EXPECT_EQ(rt.sizeDelta(), glm::vec2(-10, 20));
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(5, 6));

    const CanvasGroup& group = *root->GetComponent<CanvasGroup>();
    EXPECT_EQ(group.alpha(), 0.5f);
    EXPECT_FALSE(group.interactable());
    EXPECT_FALSE(group.blocksRaycasts());
    EXPECT_TRUE(group.ignoreParentGroups());

    const GridLayoutGroup& grid = *root->GetComponent<GridLayoutGroup>();
    // The four numbers begin with left and end with bottom; checking both ends catches a reversed
    // order.
    EXPECT_EQ(grid.padding().left, 1.0f);
    EXPECT_EQ(grid.padding().bottom, 4.0f);
    EXPECT_EQ(grid.cellSize(), glm::vec2(80, 90));
    EXPECT_EQ(grid.spacing(), glm::vec2(5, 6));
    EXPECT_EQ(grid.startCorner(), GridCorner::LowerRight);
    EXPECT_EQ(grid.startAxis(), GridAxis::Vertical);
    EXPECT_EQ(grid.childAlignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(grid.constraint(), GridConstraint::FixedRowCount);
    EXPECT_EQ(grid.constraintCount(), 4);
    EXPECT_TRUE(root->GetComponent<ContentSizeFitter>()->fitWidth());
    EXPECT_FALSE(root->GetComponent<ContentSizeFitter>()->fitHeight());

    const ScrollRect& scroll = *root->GetComponent<ScrollRect>();
    // Paths are looked up from the object that holds the scroll rect, and can only be resolved
    // once the children exist.
    EXPECT_EQ(scroll.content(), root->Find("View/List"));
    EXPECT_EQ(scroll.viewport(), root->Find("View"));
    EXPECT_FALSE(scroll.horizontal());
    // The template does not mention this axis, so turning the horizontal one off must leave its
    // default alone.
    EXPECT_TRUE(scroll.vertical());
    EXPECT_EQ(scroll.movementType(), ScrollMovement::Clamped);
    EXPECT_EQ(scroll.elasticity(), 0.2f);
    EXPECT_FALSE(scroll.inertia());
    EXPECT_EQ(scroll.decelerationRate(), 0.5f);

    const Image& icon = *root->Find("Icon")->GetComponent<Image>();
    EXPECT_EQ(icon.sprite(), "Atlas/UI/coin_02");
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(icon.color(), (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_FALSE(icon.raycastTarget());
    EXPECT_EQ(icon.type(), ImageType::Filled);  // a fill method alone makes a filled image
    EXPECT_EQ(icon.fillMethod(), FillMethod::Radial360);
    EXPECT_EQ(icon.fillOrigin(), 2);
    EXPECT_FALSE(icon.fillClockwise());
    // The template asks for 1.5, which is brought down to a full image.
    EXPECT_EQ(icon.fillAmount(), 1.0f);
    EXPECT_TRUE(icon.preserveAspect());
    EXPECT_NE(RectTransform::Of(*root->Find("Icon")), nullptr);  // added for it

    const Text& label = *root->Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label.plainText(), "Lv 3");
    // The size of 34 lies above the best-fit maximum of 30 and is still kept as written: the range
    // limits the fitted size, not this field.
    EXPECT_EQ(label.fontSize(), 34);
    EXPECT_EQ(label.alignment(), TextAnchor::MiddleRight);
    EXPECT_EQ(label.fontStyle(), FontStyle::Bold);
    EXPECT_TRUE(label.bestFit());
    EXPECT_EQ(label.minSize(), 12);
    EXPECT_EQ(label.maxSize(), 30);
    EXPECT_TRUE(root->Find("Label")->GetComponent<LayoutElement>()->ignoreLayout());

    const Button& buy = *root->Find("Buy")->GetComponent<Button>();
    EXPECT_FALSE(buy.interactable());
    EXPECT_EQ(buy.pressedScale(), 0.9f);
    EXPECT_FALSE(root->Find("View")->GetComponent<Mask>()->showMaskGraphic());
    // This component has no "fields" entry in the template at all, which is allowed.
    EXPECT_NE(root->Find("View/List")->GetComponent<RectMask2D>(), nullptr);

    const ParticleSystem& fx = *root->Find("Fx")->GetComponent<ParticleSystem>();
    EXPECT_EQ(fx.duration, 0.6f);
    EXPECT_FALSE(fx.looping);
    EXPECT_EQ(fx.startDelay, 0.1f);
    // A list of two numbers makes a random range and a single number a constant. For a range,
    // constant() gives the upper end, here 0.6 out of 0.3 to 0.6.
    EXPECT_TRUE(fx.startLifetime.random);
    EXPECT_EQ(fx.startLifetime.constant(), 0.6f);
    EXPECT_EQ(fx.startSpeed.constant(), 2.0f);
    EXPECT_FALSE(fx.startSpeed.random);
    EXPECT_EQ(fx.startSize.min, 0.5f);
    EXPECT_TRUE(fx.startColor.random);
    // A colour range is written as an object with min and max. CC is 204, and 204 / 255 = 0.8.
    EXPECT_EQ(fx.startColor.max, (Color{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(fx.gravityModifier, -0.2f);
    EXPECT_EQ(fx.simulationSpace, SimulationSpace::World);
    EXPECT_FALSE(fx.playOnAwake);
    // The flag has to be in place before the new object awakes, otherwise the system would already
    // be playing here.
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.useUnscaledTime);
    EXPECT_EQ(fx.maxParticles, 50);
    EXPECT_EQ(fx.rateOverTime, 0.0f);
    ASSERT_EQ(fx.bursts.size(), 2u);
    // The second burst is checked because it spells out all its values; the first leaves out
    // cycles and interval, which is accepted.
    EXPECT_EQ(fx.bursts[1].count, 4);
    EXPECT_EQ(fx.bursts[1].cycles, 2);
    EXPECT_EQ(fx.bursts[1].interval, 0.1f);
    EXPECT_EQ(fx.shape.type, ParticleShapeType::Sphere);
    EXPECT_EQ(fx.shape.radius, 0.3f);
    // The template gives only start and end: naming the curve is what switches it on.
    EXPECT_TRUE(fx.sizeOverLifetime.enabled);
    EXPECT_EQ(fx.sizeOverLifetime.end, 2.0f);
    EXPECT_TRUE(fx.colorOverLifetime.enabled);
    EXPECT_EQ(fx.colorOverLifetime.end.a, 0.0f);
    EXPECT_EQ(fx.sprite, "Atlas/Fx/puff");
}

TEST_F(UiComponentsTest, ValuesOutsideTheirRangeAreClampedWithOneWarningNamingFileAndField) {
    // One row of the table: a component with a value out of range, the field the warning must
    // name, and the value that should be in force afterwards. The reader returns a float so that
    // whole-number and fractional fields share one table.
    struct Case {
        const char* component;
        const char* fields;
        const char* field;
        std::function<float(GameObject&)> read;
        float used;
    };
    // Each row has just one bad number, because exactly one warning is expected. In the sizeDelta
    // row only the width is too large, and the warning still names the whole field. The values
    // used are the nearest limits: 100000 becomes 300, and -4 becomes 1.
    const Case cases[] = {
        {"Text", R"({"fontSize": 100000})", "fontSize",
         [](GameObject& o) { return static_cast<float>(o.GetComponent<Text>()->fontSize()); }, 300.0f},
        {"Text", R"({"bestFit": true, "minSize": -4, "maxSize": 20})", "minSize",
         [](GameObject& o) { return static_cast<float>(o.GetComponent<Text>()->minSize()); }, 1.0f},
        {"CanvasGroup", R"({"alpha": -2})", "alpha",
         [](GameObject& o) { return o.GetComponent<CanvasGroup>()->alpha(); }, 0.0f},
        {"Image", R"({"fillAmount": 7.5})", "fillAmount",
         [](GameObject& o) { return o.GetComponent<Image>()->fillAmount(); }, 1.0f},
        {"RectTransform", R"({"sizeDelta": [1e9, 20]})", "sizeDelta",
         [](GameObject& o) { return o.GetComponent<RectTransform>()->sizeDelta().x; }, 8192.0f},
        {"ParticleSystem", R"({"maxParticles": 50000000})", "maxParticles",
         [](GameObject& o) { return static_cast<float>(o.GetComponent<ParticleSystem>()->maxParticles); },
         10000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh capture for each row keeps the warnings of earlier rows out of the count.
        LogCapture capture;
        // Wraps the row in a one-component template. The fields text brings its own braces, so the
        // tail closes only the component, the list and the root object.
        const std::string text = std::string(R"({"name": "Win", "components": [{"type": ")") + c.component +
                                 R"(", "fields": )" + c.fields + "}]}";
        // The same template twice: the pool makes many objects of one template, the warning comes once.
        GameObject* first = Make(text.c_str());
        // Make parses the text again, so warning only once cannot depend on both objects sharing
        // one parsed template.
        GameObject* second = Make(text.c_str());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_FLOAT_EQ(c.read(*first), c.used);
        // The second object makes no noise but must be clamped all the same.
        EXPECT_FLOAT_EQ(c.read(*second), c.used);
        int warnings = 0;
        for (const LogRecord& record : capture.Records()) {
            if (record.level != LogLevel::Warning) continue;
            ++warnings;
            EXPECT_NE(record.text.find("ui/Test"), std::string::npos) << record.text;
            // The colon after the name makes sure the field is reported as the subject, not just
            // mentioned somewhere in the line.
            EXPECT_NE(record.text.find(std::string(c.field) + ": "), std::string::npos) << record.text;
            EXPECT_NE(record.text.find(" is outside "), std::string::npos) << record.text;
        }
        EXPECT_EQ(warnings, 1);
        // A number out of range still gives a usable widget, so it must not count as an error.
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    }
}

TEST_F(UiComponentsTest, UnknownNamesAreReportedAndTheDefaultsKept) {
    // Four mistakes in two components: three names that do not exist, and a plain number where
    // bursts needs a list. All of them have to be reported from one load, so the first must not
    // end the reading of the rest.
    GameObject* root = Make(R"({"name": "Bad", "components": [
        {"type": "Image", "fields": {"fillMethod": "diagonal", "type": "tiled"}},
        {"type": "ParticleSystem", "fields": {"shape": {"type": "donut"}, "bursts": 3}}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fillMethod"));
    // The message lists the names that would have been accepted, which lets someone editing a
    // template correct it without looking at the code.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "expected simple, sliced or filled"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "expected point, sphere, cone or box"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bursts"));
    // A valid fill method on its own would make the image filled; an unknown one must not have
    // that effect.
    EXPECT_EQ(root->GetComponent<Image>()->type(), ImageType::Simple);
    EXPECT_EQ(root->GetComponent<ParticleSystem>()->shape.type, ParticleShapeType::Cone);
}

TEST_F(UiComponentsTest, AWindowMadeFromATemplateUnderACanvasIsLaidOutAndClickable) {
    Canvas& canvas = MakeCanvas();
    // A full-screen window with a close button in its top-right corner.
    GameObject* window = Make(R"({"name": "Win_Test", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
      "children": [{"name": "Close", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
            "sizeDelta": [80, 80], "anchoredPosition": [-10, -10]}},
        {"type": "Image", "fields": {"color": "#00000000"}}, {"type": "Button"}]}]})");
    // The window was made without a parent, so its stretched anchors get a screen to fill only
    // when it is moved under the canvas in the next line.
    ASSERT_NE(window, nullptr);
    window->transform().SetParent(&canvas.transform(), false);
    int closes = 0;
    window->Find("Close")->GetComponent<Button>()->onClick.Add([&closes] { ++closes; });
    // With its corner 10 in from the screen's corner and a size of 80, the button spans 630 to 710
    // across and 1190 to 1270 up. The tap at 670, 1230 hits its centre. The button's image is
    // fully transparent and takes the tap all the same, and no layout update is called by hand
    // before it.
    EXPECT_TRUE(UiEvents::Tap({720 - 50, 1280 - 50}));
    EXPECT_EQ(closes, 1);
    // At 715, 1275 the tap falls between the button and the screen's edge. The window itself has
    // no image there, so nothing takes it.
    EXPECT_FALSE(UiEvents::Tap({720 - 5, 1280 - 5}));  // in the margin
}

}  // namespace
}  // namespace engine
