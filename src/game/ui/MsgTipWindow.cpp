/*
 * Shows one formatted line of text for a limited time, then plays a closing animation and closes
 * the window. ShowTip sets the text and opens the window, Update counts curTime up to closeTime,
 * and Delay closes after the animation. A valid coDelay marks the closing phase, in which Update
 * and taps do nothing.
 */
#include "game/ui/MsgTipWindow.h"

#include <span>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/CoDelegator.h"
#include "game/foundation/Util.h"

void MsgTipWindow::ShowTip(std::string_view titleStr, std::initializer_list<FormatArg> objs) {
    MsgTipWindow* window = Instance();
    // Formatted before the window is checked, so the warning can carry the finished text.
    const std::string text =
        TextFormat::FormatList(titleStr, std::span<const FormatArg>(objs.begin(), objs.size()));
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
}

void MsgTipWindow::OnOpen() {
    if (m_anim != nullptr) m_anim->Rebind();
    // A close still pending from the previous showing would shut the newly opened tip, so it is
    // stopped and its handle emptied.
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
    // A tap closes nothing itself: it uses up the remaining time, and the next Update takes the
    // normal closing path.
    curTime = closeTime;
}

void MsgTipWindow::Update() {
    if (coDelay.IsValid() || !hasOpen) return;
    curTime += engine::Time::deltaTime();
    if (curTime < closeTime) return;
    curTime = 0.0f;
    if (m_anim != nullptr) m_anim->SetTrigger("Close");
    coDelay = CoDelegator::StartRoutine(Delay(), "Delay");
}

engine::Routine MsgTipWindow::Delay() {
    co_await engine::WaitForSeconds{kCloseAnimTime};
    WindowMgr::Instance().CloseWindow<MsgTipWindow>();
    coDelay = {};
}
