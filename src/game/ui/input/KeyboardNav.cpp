/*
 * Lets the keyboard walk the buttons of the topmost window with a visible ring and press the one
 * it frames. On a key press, Update rebuilds the ordered list with Controls, moves m_index or
 * clicks, and ends in PlaceRing, which hides the other rings. No button pointers are kept between
 * frames: m_index is a position in a list that is built anew, and m_window names the window it
 * belongs to. Both must therefore be checked again whenever windows or buttons may have changed.
 * On the main screen, keys other than Tab can pass on to MainScreenKeys.
 */
#include "game/ui/input/KeyboardNav.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/core/BaseWindow.h"
#include "game/ui/core/WindowInfo.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/hud/AdOverlay.h"
#include "game/ui/input/BackKeyCtrl.h"
#include "game/ui/input/MainScreenKeys.h"

namespace {

constexpr engine::Color kRingColour{1.0f, 0.792f, 0.157f, 1.0f};  // #FFCA28, seen on blue, green and white
constexpr float kRingWidth = 6.0f;
// Equal to the ring width, so the bars exactly fill the gap; a wider bar would cover the control's
// edge.
constexpr float kRingGap = 6.0f;
// Controls whose centres differ by less than this (screen pixels) share a row.
constexpr float kRowTolerance = 12.0f;

bool IsMainScreen(std::string_view name) {
    return name == "MainWindow" || name == "TopDataWindow";
}

bool Shift() {
    return engine::Input::GetKey("leftshift") || engine::Input::GetKey("rightshift");
}

// The open windows, topmost first (as the back key sees them), without tips.
std::vector<BaseWindow*> OpenWindows() {
    std::vector<BaseWindow*> open = BackKeyCtrl::OpenTopFirst();
    std::erase_if(open, [](BaseWindow* w) { return w->windowInfo().windowType == WindowType::Tips; });
    return open;
}

glm::vec2 CentreOf(const engine::Button& button) {
    const engine::RectTransform* rt = engine::RectTransform::Of(button.gameObject());
    if (rt == nullptr) return glm::vec2(0.0f);
    const std::array<glm::vec3, 4> c = rt->GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre: (100, 40) and (300, 100) give
    // (200, 70).
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

void AddControls(const BaseWindow& window, std::vector<engine::Button*>& out) {
    std::vector<engine::Button*> found;
    window.gameObject().GetComponentsInChildren(found);
    for (engine::Button* button : found) {
        // The window mask's empty-area close is the back key's, not a control to visit.
        if (button->gameObject().name() == "EmptyClose") continue;
        // Hidden and disabled buttons are left out, so the list can shrink from one frame to the
        // next and an old index may point past its end.
        if (button->isActiveAndEnabled() && button->IsInteractable()) out.push_back(button);
    }
}

}  // namespace

std::vector<engine::Button*> KeyboardNav::Controls() {
    std::vector<engine::Button*> controls;
    const std::vector<BaseWindow*> open = OpenWindows();
    if (open.empty()) return controls;
    // A main-screen window in front means nothing covers it. Otherwise only the front window's
    // buttons count, which keeps the keyboard from reaching controls beneath it.
    if (IsMainScreen(open.front()->windowName())) {
        // The main screen is its two windows together.
        for (BaseWindow* window : open)
            if (IsMainScreen(window->windowName())) AddControls(*window, controls);
    } else {
        AddControls(*open.front(), controls);
    }
    std::vector<std::pair<glm::vec2, engine::Button*>> placed;
    for (engine::Button* button : controls)
        placed.emplace_back(CentreOf(*button), button);
    // Screen space has y up: higher rows first, then left to right.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) >= kRowTolerance) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    for (size_t i = 0; i < placed.size(); ++i)
        controls[i] = placed[i].second;
    return controls;
}

engine::Button* KeyboardNav::Focused() const {
    if (!m_shown) return nullptr;
    const std::vector<engine::Button*> controls = Controls();
    // The list is rebuilt here, so the index is checked against its present length.
    return m_index < controls.size() ? controls[m_index] : nullptr;
}

engine::GameObject& KeyboardNav::RingOf(engine::Button& button) {
    // The ring is a child found by name: it is built once per button, then only switched on and
    // off, and it moves with its button.
    if (engine::GameObject* ring = button.gameObject().Find(kRingName)) return *ring;
    engine::GameObject& ring = button.gameObject().CreateChild(std::string(kRingName));
    ring.SetLayer(button.gameObject().layer());
    engine::RectTransform& rt = engine::RectTransform::Ensure(ring);
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With anchors stretched over the whole button, the size delta is the extra size: 2 x 6 makes
    // the ring 12 pixels wider and higher than the button.
    rt.SetSizeDelta({2.0f * kRingGap, 2.0f * kRingGap});
    // Four bars around the control, so that the ring never hides what it frames.
    struct Side {
        glm::vec2 min, max, pivot, size;
    };
    // Top, bottom, left and right. Each bar is stretched along its edge, so its size there is 0,
    // and its pivot lies on that same edge, so its thickness grows inwards.
    const Side sides[] = {
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, kRingWidth}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, kRingWidth}},
        {{0, 0}, {0, 1}, {0, 0.5f}, {kRingWidth, 0}},
        {{1, 0}, {1, 1}, {1, 0.5f}, {kRingWidth, 0}},
    };
    for (const Side& side : sides) {
        engine::GameObject& bar = ring.CreateChild("Bar");
        bar.SetLayer(ring.layer());
        engine::RectTransform& b = engine::RectTransform::Ensure(bar);
        b.SetAnchors(side.min, side.max);
        b.SetPivot(side.pivot);
        b.SetSizeDelta(side.size);
        b.SetAnchoredPosition({0.0f, 0.0f});
        engine::Image& image = bar.AddComponent<engine::Image>();
        image.SetColor(kRingColour);
        // The bars must not catch pointer clicks, as they are only decoration.
        image.SetRaycastTarget(false);
    }
    return ring;
}

void KeyboardNav::PlaceRing(const std::vector<engine::Button*>& controls) {
    // A hidden ring or an index past the end gives no focus, and the loop below then switches off
    // every ring it finds.
    engine::Button* focused = m_shown && m_index < controls.size() ? controls[m_index] : nullptr;
    // Rings of every open window: a window beneath keeps none.
    for (BaseWindow* window : OpenWindows()) {
        std::vector<engine::Button*> all;
        window->gameObject().GetComponentsInChildren(all, true);
        for (engine::Button* button : all) {
            if (button == focused) continue;
            if (engine::GameObject* ring = button->gameObject().Find(kRingName)) ring->SetActive(false);
        }
    }
    if (focused != nullptr) RingOf(*focused).SetActive(true);
}

void KeyboardNav::Update() {
    using engine::Input;
    if (AdOverlay::HasInstance() && AdOverlay::Instance().shown()) return;
    if (Input::GetPointerDown() && m_shown) {
        // The flag is cleared before PlaceRing, which reads it. Using the pointer thus puts the
        // ring away until the keyboard asks for it again.
        m_shown = false;
        PlaceRing({});
    }
    const bool help = Input::GetKeyDown("slash") || Input::GetKeyDown("f1");
    const bool tab = Input::GetKeyDown("tab");
    const bool press =
        Input::GetKeyDown("return") || Input::GetKeyDown("space") || Input::GetKeyDown("keypadenter");
    const bool down = Input::GetKeyDown("down") || Input::GetKeyDown("right");
    const bool up = Input::GetKeyDown("up") || Input::GetKeyDown("left");
    bool bound = false;
    for (const MainScreenKeys::Binding& binding : MainScreenKeys::kBindings)
        bound = bound || Input::GetKeyDown(binding.key);
    // Most frames press nothing: they cost a few key look-ups and no allocation. While the ring shows, a
    // window opening or closing moves it to the first control of the window then on top.
    if (!help && !tab && !press && !down && !up && !bound) {
        if (!m_shown) return;
        const std::vector<BaseWindow*> open = OpenWindows();
        if (open.empty() || open.front()->windowName() == m_window) return;
        // Recording the new name makes this branch run once per change of window rather than every
        // frame.
        m_window = open.front()->windowName();
        m_index = 0;
        PlaceRing(Controls());
        return;
    }

    const std::vector<BaseWindow*> open = OpenWindows();
    if (open.empty()) return;
    const std::string top = open.front()->windowName();
    const bool mainScreen = IsMainScreen(top);
    WindowMgr& manager = WindowMgr::Instance();
    if (help) {
        // The same key opens and closes the help. The ring is not moved here: if it is showing,
        // the idle branch above notices the new top window on a later frame.
        if (top == kHelpWindow) {
            manager.CloseWindow(std::string(kHelpWindow));
        } else {
            manager.OpenWindow(std::string(kHelpWindow));
        }
        return;
    }
    // The window may have changed in the same frame as a key press, when the idle branch is
    // skipped, so an index from the old window is dropped here too.
    if (top != m_window) {
        m_window = top;
        m_index = 0;
    }
    std::vector<engine::Button*> controls = Controls();
    // Arrows move the ring only inside other windows. On the main screen they are left for
    // MainScreenKeys, and Tab alone moves the ring, with Shift reversing it.
    const bool forward = (tab && !Shift()) || (!mainScreen && down);
    const bool backward = (tab && Shift()) || (!mainScreen && up);
    if (!controls.empty() && (forward || backward)) {
        if (!m_shown) {
            m_shown = true;
            // The first key only brings the ring up, at the first control going forward or the
            // last going backward.
            m_index = forward ? 0 : controls.size() - 1;
        } else {
            // Both directions wrap. With 5 controls, forward from 4 gives 5 % 5 = 0, and backward
            // from 0 gives (0 + 5 - 1) % 5 = 4. Adding the size first keeps the unsigned index
            // from going below zero.
            m_index =
                forward ? (m_index + 1) % controls.size() : (m_index + controls.size() - 1) % controls.size();
        }
    } else if (press && m_shown && m_index < controls.size()) {
        controls[m_index]->Click();
        // The press may open or close windows, or hide the control: the ring follows next frame.
        controls = Controls();
        if (m_index >= controls.size()) m_index = 0;
    } else if (mainScreen && !tab) {
        MainScreenKeys::Handle();
    }
    // This also covers an empty list: the index becomes 0, and PlaceRing finds no control there to
    // frame.
    if (m_index >= controls.size()) m_index = 0;
    PlaceRing(controls);
}
