/*
 * Shows a short text for a limited time, at a height where it hides as little as possible of the
 * window in front. ShowTip sets the text and opens the window, OnPreOpen resets the timer and
 * places the tip, and Update counts up to closeTime, then starts the closing animation and the
 * Delay routine. A valid coDelay marks the closing phase, in which Update and OnCloseClick do
 * nothing. Boxes are measured in screen pixels, while the tip is moved in anchored units, so Place
 * converts between them.
 */
#include "game/ui/windows/MsgTipWindow.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/Util.h"

void MsgTipWindow::ShowTip(std::string_view titleStr, std::initializer_list<FormatArg> objs) {
    MsgTipWindow* window = Instance();
    const std::string text =
        TextFormat::FormatList(titleStr, std::span<const FormatArg>(objs.begin(), objs.size()));
    // The text is formatted before this check, so the message still reaches the log when there is
    // no window.
    if (window == nullptr) {
        engine::Log::Warning("tip without a tip window: {}", text);
        return;
    }
    if (window->txtTitle != nullptr) window->txtTitle->SetText(text);
    WindowMgr::Instance().OpenWindow<MsgTipWindow>();
}

void MsgTipWindow::InitCtrl() {
    txtTitle = Util::GetChildControl<engine::Text>(this, kTxtTitlePath);
    m_anim = Util::GetChildControl<engine::Animator>(this, kBGPath);
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    BG = Util::GetChildControl<engine::Transform>(this, kBGPath);
}

void MsgTipWindow::OnPreOpen() {
    curTime = 0.0f;
    Place();
}

namespace {

// A screen-space rectangle (canvases put their world space in screen pixels).
struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    // Each side is clamped by itself: two negative sides would otherwise multiply to a positive
    // area. Overlap relies on this.
    float area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
};

// Takes the extremes of all corners, so x0 <= x1 and y0 <= y1 hold even for a turned or mirrored
// rectangle; a turned one yields its enclosing box.
Box BoxOf(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const glm::vec3& c : corners) {
        box.x0 = std::min(box.x0, c.x);
        box.y0 = std::min(box.y0, c.y);
        box.x1 = std::max(box.x1, c.x);
        box.y1 = std::max(box.y1, c.y);
    }
    return box;
}

// Spans 0..10 and 6..20 meet in 6..10, width 4; the separate spans 0..10 and 20..30 give 20..10,
// which area() counts as 0.
float Overlap(const Box& a, const Box& b) {
    return Box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)}.area();
}

// The texts and buttons of a window that the tip must leave readable. A control as large as most of the
// screen (a close-on-tap-outside area) covers everything and says nothing about where to go.
void KeepClear(const engine::GameObject& window, float screenArea, std::vector<Box>& out) {
    auto add = [&](const engine::Component& part) {
        if (const auto* rect = part.gameObject().GetComponent<engine::RectTransform>()) {
            const Box box = BoxOf(*rect);
            // On a screen of 1000 x 2000 pixels, a control of 1,000,000 square pixels or more is
            // left out, as is one without area.
            if (box.area() > 0.0f && box.area() < 0.5f * screenArea) out.push_back(box);
        }
    };
    std::vector<engine::Text*> texts;
    window.GetComponentsInChildren<engine::Text>(texts);
    for (const engine::Text* text : texts) {
        if (!text->text().empty()) add(*text);
    }
    std::vector<engine::Button*> buttons;
    window.GetComponentsInChildren<engine::Button>(buttons);
    for (const engine::Button* button : buttons)
        add(*button);
}

}  // namespace

void MsgTipWindow::Place() {
    auto* tip = BG != nullptr ? BG->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // The canvas the tip lies on spans the screen (the window's own root is laid out only once shown).
    engine::GameObject* canvas = gameObject().parent();
    auto* screenRect = canvas != nullptr ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (tip == nullptr || screenRect == nullptr) return;
    // Read once only: after a first placing the tip may stand shifted, and taking that as home
    // would let it drift from tip to tip.
    if (!m_homeKnown) {
        m_home = tip->anchoredPosition();
        m_homeKnown = true;
    }
    auto* closeRect =
        btnClose != nullptr ? btnClose->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    auto moveTo = [&](glm::vec2 at) {
        tip->SetAnchoredPosition(at);
        // The button lies beside the tip in the hierarchy, not under it, so it has to be moved
        // along to stay with it.
        if (closeRect != nullptr) closeRect->SetAnchoredPosition(at);
    };
    // All shifts below count from home, so the tip goes back there before it is measured.
    moveTo(m_home);
    const Box home = BoxOf(*tip);
    const Box screen = BoxOf(*screenRect);
    const float height = home.y1 - home.y0;
    // A height of 0 would make the step 0 and the search endless, and it is also the divisor of
    // the final conversion.
    if (height <= 0.0f || tip->rect().height() <= 0.0f || screen.area() <= 0.0f) return;

    // The window in front (the last opened, besides this one) and the currency bar.
    std::vector<Box> keep;
    WindowMgr& windows = WindowMgr::Instance();
    const std::vector<std::string>& open = windows.openList;
    // Goes from the last opened window backwards, passes over the tip itself and stops at the
    // first other name.
    for (auto name = open.rbegin(); name != open.rend(); ++name) {
        if (*name == "MsgTipWindow") continue;
        if (BaseWindow* front = windows.GetWindow(*name)) KeepClear(front->gameObject(), screen.area(), keep);
        break;
    }
    if (BaseWindow* bar = windows.GetWindow("TopDataWindow"); bar != nullptr && bar->hasOpen)
        KeepClear(bar->gameObject(), screen.area(), keep);

    // Every height the whole tip fits on screen, in steps of a tenth of its height: the least covered, and of
    // those the nearest home.
    const float step = height / 10.0f;
    float bestShift = 0.0f;
    // Negative means that no place has been accepted yet; a real cover is never below 0.
    float bestCover = -1.0f;
    auto consider = [&](float shift) {
        const Box at{home.x0, home.y0 + shift, home.x1, home.y1 + shift};
        // Half a pixel of tolerance keeps rounding from rejecting a place that touches the
        // screen's edge.
        if (at.y0 < screen.y0 - 0.5f || at.y1 > screen.y1 + 0.5f) return;
        float cover = 0.0f;
        for (const Box& box : keep)
            cover += Overlap(at, box);
        // Covers within one square pixel count as equal, and then the smaller shift wins: 500 at
        // shift 30 beats 500.4 at shift 60. Of two equal shifts the downward one stays, as it is
        // tried first.
        const bool better = bestCover < 0.0f || cover < bestCover - 1.0f ||
                            (cover <= bestCover + 1.0f && std::abs(shift) < std::abs(bestShift));
        if (better) {
            bestCover = cover;
            bestShift = shift;
        }
    };
    consider(0.0f);
    // Goes on while either direction has room, and consider drops the one that has none. A tip at
    // 850..950 on a screen 0..1000 high moves in steps of 10, up by at most 50 and down by at most
    // 850.
    for (float shift = step; home.y0 - shift >= screen.y0 || home.y1 + shift <= screen.y1; shift += step) {
        consider(-shift);
        consider(shift);
    }
    // Converts screen pixels to anchored units: a tip 50 units high that covers 100 pixels turns a
    // shift of 60 pixels into 30 units.
    if (bestShift != 0.0f) moveTo(m_home + glm::vec2(0.0f, bestShift * tip->rect().height() / height));
}

void MsgTipWindow::OnOpen() {
    if (m_anim != nullptr) m_anim->Rebind();
    // A close still pending from the previous showing would end this one early, and its valid
    // handle would keep Update idle.
    if (coDelay.IsValid()) {
        CoDelegator::StopRoutine(coDelay);
        coDelay = {};
    }
}

void MsgTipWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { OnCloseClick(); });
}

void MsgTipWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->onClick.RemoveOwner(this);
}

void MsgTipWindow::OnCloseClick() {
    if (coDelay.IsValid()) return;
    // A tap only uses up the remaining time; the next Update then closes the tip the same way as
    // when the time runs out.
    curTime = closeTime;
}

void MsgTipWindow::Update() {
    if (coDelay.IsValid() || !hasOpen) return;
    curTime += engine::Time::deltaTime();
    if (curTime < closeTime) return;
    curTime = 0.0f;
    if (m_anim != nullptr) m_anim->SetTrigger("Close");
    // From here the valid handle stops Update, so the trigger and the routine start once per
    // closing.
    coDelay = CoDelegator::StartRoutine(Delay(), "Delay");
}

engine::Routine MsgTipWindow::Delay() {
    co_await engine::WaitForSeconds{kCloseAnimTime};
    WindowMgr::Instance().CloseWindow<MsgTipWindow>();
    // Cleared after the close, so closing() stays true while CloseWindow runs.
    coDelay = {};
}
