#pragma once

#include <initializer_list>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Routine.h"
#include "game/foundation/TextFormat.h"
#include "game/ui/core/BaseWindowWrapper.h"

namespace engine {
class Animator;
class Button;
class Text;
class Transform;
}  // namespace engine

// The short message tip ("Not much diamonds", "Get {0} Cash!"): shown for 1.5 s (or until tapped), then its
// "Close" animation plays and the window closes 0.5 s later. A tip shown while one is up only replaces the
// text; the running schedule goes on.
class MsgTipWindow : public BaseWindowWrapper<MsgTipWindow> {
public:
    static constexpr std::string_view kTxtTitlePath = "imgBG/txtTitle";
    static constexpr std::string_view kBGPath = "imgBG";
    static constexpr std::string_view kBtnClosePath = "btnClose";
    static constexpr float kCloseAnimTime = 0.5f;

    engine::Text* txtTitle = nullptr;
    engine::Animator* m_anim = nullptr;
    engine::Button* btnClose = nullptr;
    float curTime = 0.0f;
    float closeTime = 1.5f;
    engine::Transform* BG = nullptr;
    engine::RoutineHandle coDelay;  // the pending close, or invalid

    // `titleStr` with "{0}", "{1}", ... filled from `objs`, shown in the tip window (made on first use).
    static void ShowTip(std::string_view titleStr, std::initializer_list<FormatArg> objs = {});

    void InitCtrl() override;
    // Resets the timer and places the tip (Place).
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();
    void Update() override;

    bool closing() const { return coDelay.IsValid(); }

    // Moves the tip off the topmost open window's titles and controls (and the currency bar's): to the free
    // place nearest its home under the bar, or, where none is free, to the one it covers least of.
    void Place();

private:
    engine::Routine Delay();

    glm::vec2 m_home{0.0f};  // the template's place of the tip, taken at the first placing
    bool m_homeKnown = false;
};
