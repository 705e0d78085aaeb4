#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/motion/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class MaskItemView;
class WindowInfo;
class WindowMgr;

// The behaviour on the root of every window. The manager creates a window once, keeps it hidden between
// openings and never destroys it; a window is addressed by the name of its class. Concrete windows derive
// from BaseWindowWrapper of themselves and fill in the hooks below; the opening and closing sequences are
// the manager's (DoOpen, DoClose) and always run the hooks in the same order.
class BaseWindow : public engine::Component {
public:
    ~BaseWindow() override;

    // The full-area close button behind the content, once the creation step has made it.
    engine::GameObject* emptyClose = nullptr;
    // The dimming mask lent to the window while it is open.
    MaskItemView* mask = nullptr;
    // The manager that made this window (it hands itself over); nullptr for a window made any other way,
    // and once the manager is gone.
    WindowMgr* manager = nullptr;
    // From the start of opening until the start of closing.
    bool hasOpen = false;
    // The running open or close animation whose end finishes the transition.
    engine::TweenHandle tweener;
    // The root's group opacity (added by the creation step when the template has none).
    engine::CanvasGroup* canvasGroup = nullptr;

    // The settings on the same object, looked up once (defaults are added when the template has none).
    WindowInfo& windowInfo();
    // The window's name: its class name.
    const std::string& windowName() const;

    // Hooks, in this order of declaration; all empty here unless said otherwise.
    // Once, in the creation step: look up child objects and register control handlers.
    virtual void InitCtrl() {}
    // Every opening, before the window shows: fill it from the model.
    virtual void OnPreOpen() {}
    // When the opening animation has ended (at once without one).
    virtual void OnOpen() {}
    // At the start of every closing.
    virtual void OnPreClose() {}
    // When the closing animation has ended: returns the mask and hides the root. Overrides call this.
    virtual void OnClose();
    // Every opening: subscribe to bus messages.
    virtual void InitMsg() {}
    // Every closing: unsubscribe what InitMsg subscribed.
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    // The window's own close action, the handler of its close buttons: closes it by name.
    virtual void CloseWindow();

    // Called by the manager.
    void DoOpen();
    void DoClose(bool needPlay);
    // Open placement: local position openPos, scale 1, opacity 1.
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void AddMask();
    void AddClose();

    // The creation step (close-on-empty button, InitCtrl, the group opacity), once per window. It runs when
    // the behaviour wakes; the manager runs it for a template whose root starts inactive.
    void Create();
    void Awake() override { Create(); }

private:
    // A tween of the root's group opacity towards `end`.
    engine::Tween& TweenAlpha(float end, float duration);
    // Ends the animation in progress without its completion.
    void KillTweens();

    WindowInfo* m_windowInfo = nullptr;
    // The opacity half of ScaleAndAlpha; ends with `tweener`, so an interrupted fade never outlives it.
    engine::TweenHandle m_companion;
    mutable std::string m_name;
    bool m_created = false;
};
