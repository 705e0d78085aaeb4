/*
 * Runs the life of a window: one creation step, then any number of openings and closings. DoOpen
 * and DoClose flip hasOpen, call the hooks and start an animation, whose completion calls OnOpen
 * or OnClose; without an animation those run at once. The tween handles are shared by both
 * directions, so starting one transition cancels the other together with its pending completion.
 */
#include "game/ui/core/BaseWindow.h"

#include <typeinfo>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/LocalAssetMgr.h"
#include "game/foundation/Util.h"
#include "game/ui/core/MaskItemView.h"
#include "game/ui/core/UiLayers.h"
#include "game/ui/core/WindowInfo.h"
#include "game/ui/core/WindowMgr.h"

BaseWindow::~BaseWindow() {
    // The completions capture this, so they must be gone before the object is.
    KillTweens();
    if (manager != nullptr) manager->OnWindowDestroyed(*this);
}

WindowInfo& BaseWindow::windowInfo() {
    if (m_windowInfo == nullptr) m_windowInfo = &Util::AddMissingComponent<WindowInfo>(gameObject());
    return *m_windowInfo;
}

const std::string& BaseWindow::windowName() const {
    // typeid sees the dynamic type, so a MainWindow is named "MainWindow". During construction or
    // destruction it would see only the base class, and the result is cached, so don't ask for the
    // name first there.
    if (m_name.empty()) m_name = engine::PlainTypeName(typeid(*this));
    return m_name;
}

void BaseWindow::OnClose() {
    if (mask != nullptr) {
        mask->ClearData();
        mask = nullptr;
    }
    gameObject().SetActive(false);
}

void BaseWindow::CloseWindow() {
    // Goes through the manager instead of calling DoClose directly; a window without a manager
    // ignores the request.
    if (manager != nullptr) manager->CloseWindow(windowName());
}

void BaseWindow::Create() {
    // Both Awake and the manager may call this; the flag makes the second call harmless. InitCtrl
    // can already use emptyClose, but canvasGroup is still null there unless it was set before.
    if (m_created) return;
    m_created = true;
    AddClose();
    InitCtrl();
    canvasGroup = &Util::AddMissingComponent<engine::CanvasGroup>(gameObject());
}

void BaseWindow::DoOpen() {
    if (hasOpen) return;
    hasOpen = true;
    // An interrupted animation can leave the window at, say, scale 0.4 or half faded, so every
    // opening starts from the full placement.
    ResetWindow();
    OnPreOpen();
    InitMsg();
    gameObject().SetActive(true);
    PlayOpenAnim();
    // OnOpen may already have closed the window again; then it has no use for a mask.
    if (hasOpen) AddMask();
}

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    // Cleared before the hooks, so a close requested from within ClearMsg or OnPreClose returns at
    // the check above.
    hasOpen = false;
    ClearMsg();
    OnPreClose();
    if (needPlay) {
        PlayCloseAnim();
    } else {
        KillTweens();  // an opening still under way must not finish on a closed window
        OnClose();
    }
}

void BaseWindow::ResetWindow() {
    engine::Transform& tr = transform();
    tr.SetLocalPosition(windowInfo().openPos);
    tr.SetLocalScale(glm::vec3(1.0f));
    if (canvasGroup != nullptr) canvasGroup->SetAlpha(1.0f);
}

engine::Tween& BaseWindow::TweenAlpha(float end, float duration) {
    // The lambdas hold the group itself, which must therefore exist: Create has to run before any
    // fade.
    engine::CanvasGroup* group = canvasGroup;
    return engine::Tweens::To(
               gameObject(), [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
               end, duration)
        .SetUnscaledTime();
}

void BaseWindow::KillTweens() {
    tweener.Kill();
    m_companion.Kill();
    tweener = {};
    m_companion = {};
}

void BaseWindow::PlayOpenAnim() {
    KillTweens();
    const WindowInfo& info = windowInfo();
    engine::Transform& tr = transform();
    engine::Tween* tween = nullptr;
    switch (info.openAnimType) {
        case OpenAnimType::None:
            OnOpen();
            return;
        case OpenAnimType::Position:
            tr.SetLocalPosition(info.defaultPos);
            tween = &engine::Tweens::LocalMove(tr, info.openPos, info.animTime);
            break;
        case OpenAnimType::Scale:
            tr.SetLocalScale(glm::vec3(0.0f));
            tween = &engine::Tweens::Scale(tr, 1.0f, info.animTime);
            break;
        case OpenAnimType::Alpha:
            canvasGroup->SetAlpha(0.0f);
            tween = &TweenAlpha(1.0f, info.animTime);
            break;
        case OpenAnimType::ScaleAndAlpha:
            canvasGroup->SetAlpha(0.0f);
            tr.SetLocalScale(glm::vec3(0.0f));
            // The fade has no completion of its own; the scale tween, of equal length, finishes
            // the transition for both.
            m_companion = TweenAlpha(1.0f, info.animTime);
            tween = &engine::Tweens::Scale(tr, 1.0f, info.animTime);
            break;
        case OpenAnimType::Custom:
        default:
            OnOpen();
            engine::Log::Error("未实现");
            return;
    }
    // Unscaled, so windows animate while the game is paused (time scale 0).
    tween->SetUnscaledTime().OnComplete([this] {
        // The handle is emptied before OnOpen, because OnOpen may close the window and store a
        // closing tween here; clearing afterwards would lose it.
        tweener = {};
        OnOpen();
    });
    tweener = *tween;
}

void BaseWindow::PlayCloseAnim() {
    KillTweens();
    const WindowInfo& info = windowInfo();
    engine::Transform& tr = transform();
    engine::Tween* tween = nullptr;
    switch (info.closeAnimType) {
        case OpenAnimType::None:
            OnClose();
            return;
        case OpenAnimType::Position:
            tr.SetLocalPosition(info.openPos);
            tween = &engine::Tweens::LocalMove(tr, info.defaultPos, info.animTime);
            break;
        case OpenAnimType::Scale:
            // Shrinks from the present scale: a window closed when it had grown to 0.6 goes from
            // 0.6 to 0 without a jump. The position case above instead restarts from openPos.
            tween = &engine::Tweens::Scale(tr, 0.0f, info.animTime);
            break;
        case OpenAnimType::Alpha:
            tween = &TweenAlpha(0.0f, info.animTime);
            break;
        case OpenAnimType::ScaleAndAlpha:
            m_companion = TweenAlpha(0.0f, info.animTime);
            tween = &engine::Tweens::Scale(tr, 0.0f, info.animTime);
            break;
        case OpenAnimType::Custom:
        default:
            OnClose();
            engine::Log::Error("未实现");
            return;
    }
    tween->SetUnscaledTime().OnComplete([this] {
        // Same order as on opening: an OnClose override may reopen the window and set a new tween.
        tweener = {};
        OnClose();
    });
    tweener = *tween;
}

void BaseWindow::AddMask() {
    if (!windowInfo().mask) return;
    // Reopened while closing: OnClose never ran, so the mask lent last time is still ours.
    if (mask != nullptr) {
        mask->SetData(transform());
        return;
    }
    if (manager != nullptr) mask = manager->GetMaskView(transform());
}

void BaseWindow::AddClose() {
    // An existing button is kept, so a window never gets two.
    if (!windowInfo().closeOnEmpty || emptyClose != nullptr) return;
    std::shared_ptr<const engine::Template> part = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
    if (!part) return;
    engine::GameObject* made = engine::Instantiate(*part, &gameObject());
    if (made == nullptr) return;
    // The instantiated part brings its own layer, so it and its children take over the window's.
    SetLayerRecursively(*made, gameObject().layer());
    made->SetName("EmptyClose");
    made->SetAsFirstSibling();  // behind every piece of window content
    emptyClose = made;
    if (engine::Button* button = made->GetComponentInChildren<engine::Button>(true)) {
        // Drops handlers the part came with. The new one calls the virtual CloseWindow, so a
        // window's override also governs clicks on the empty area.
        button->onClick.RemoveAll();
        button->onClick.Add(this, [this] { CloseWindow(); });
    }
}
