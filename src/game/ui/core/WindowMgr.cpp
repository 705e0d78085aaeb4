/*
 * Makes windows on demand, tracks which are open and lends them dimming masks. Opening and closing
 * both go through GetWindow, which answers from the name map or has InstantiateWin build the
 * window hidden and place it on its canvas. The open list holds names in opening order and changes
 * before the window itself is told to open or close. When a window's object is freed,
 * OnWindowDestroyed removes it from both records and releases its mask.
 */
#include "game/ui/core/WindowMgr.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/TemplateInstantiate.h"
#include "game/foundation/LocalAssetMgr.h"
#include "game/ui/core/BaseWindow.h"
#include "game/ui/core/MaskItemView.h"
#include "game/ui/core/UIRootTwoD.h"
#include "game/ui/core/WindowInfo.h"

namespace {

void LogNoWindow(std::string_view name) {
    engine::Log::Error("open window fail window is null " + std::string(name));
}

}  // namespace

WindowMgr::WindowMgr() = default;
WindowMgr::~WindowMgr() {
    // A window may outlive the manager, and its back pointer would then dangle.
    for (const auto& [name, window] : m_allList) {
        if (window != nullptr) window->manager = nullptr;
    }
}

void WindowMgr::OpenWindow(std::string_view name) {
    BaseWindow* window = GetWindow(name);
    if (window == nullptr) {
        LogNoWindow(name);
        return;
    }
    if (window->hasOpen) return;  // no restart, no change of draw order
    const int32_t group = window->windowInfo().group;
    // Must come before the name joins the open list: the new window has the same group, so the
    // loop in CloseGroupWindow would otherwise find it and close it too. Group 0 means no group
    // and closes nothing.
    if (group != 0) CloseGroupWindow(group);
    m_openList.emplace_back(name);
    window->gameObject().SetAsLastSibling();
    window->DoOpen();
}

void WindowMgr::CloseWindow(std::string_view winName) {
    // This makes the window if it was never asked for; the check of hasOpen below then decides
    // whether there is anything to close.
    BaseWindow* window = GetWindow(winName);
    if (window == nullptr) {
        LogNoWindow(winName);
        return;
    }
    if (!window->hasOpen) return;
    // The name leaves the list first, so code run by DoClose already sees the window as not open.
    auto found = std::find(m_openList.begin(), m_openList.end(), winName);
    if (found != m_openList.end()) m_openList.erase(found);
    window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int32_t group) {
    // A copy: every close takes its name out of the list.
    const std::vector<std::string> names = m_openList;
    for (const std::string& name : names) {
        auto found = m_allList.find(name);
        // The names are a snapshot, so a window freed by an earlier close in this loop may no
        // longer be in the map.
        if (found == m_allList.end() || found->second == nullptr) continue;
        BaseWindow& window = *found->second;
        if (window.windowInfo().group == group) window.CloseWindow();
    }
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
    auto found = m_allList.find(name);
    // A stored nullptr is returned as well: a name that failed once is not loaded or logged by
    // InstantiateWin again.
    if (found != m_allList.end()) return found->second;
    return InstantiateWin(name);
}

BaseWindow* WindowMgr::InstantiateWin(std::string_view winName) {
    const std::string name(winName);
    BaseWindow* window = nullptr;
    // Held while the window is made, so its own creation step asking for it does not make it again.
    m_allList[name] = nullptr;
    std::shared_ptr<const engine::Template> source = LocalAssetMgr::Instance().Load_UI(name);
    if (!source) {
        engine::Log::Error("无法获得窗口{0}资源！", name);
    } else if (engine::GameObject* root = engine::Instantiate(*source)) {
        root->SetName("Win_" + name);
        root->SetActive(false);
        window = root->GetComponent<BaseWindow>();
        if (window == nullptr) {
            engine::Log::Error("预制上没有挂对应的脚本:" + name);
            root->scene().Destroy(*root);
        } else {
            // Set before Create so that the window's creation code can already reach its manager.
            window->manager = this;
            window->Create();
            WinSetParent(*window);
        }
    }
    // Replaces the placeholder. After a failure it stays nullptr, which is what stops further
    // attempts.
    m_allList[name] = window;
    return window;
}

void WindowMgr::WinSetParent(BaseWindow& window) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (root == nullptr) {
        engine::Log::Warning("no interface root: window {} stays at the top of the scene",
                             window.windowName());
        return;
    }
    root->SortWindow(window.transform(), window.windowInfo().windowType);
}

MaskItemView* WindowMgr::GetMaskView(engine::Transform& winTR) {
    // Free masks whose objects went with an earlier scene are of no use any more.
    std::erase_if(m_maskItemViewList, [](const std::unique_ptr<MaskItemView>& view) {
        // A mask still marked as lent stays even when its object is gone, because its window keeps
        // a plain pointer to it and OnWindowDestroyed writes through that pointer.
        return view->State == UIMaskState::None && view->ItemGO() == nullptr;
    });
    // After the clean-up above every free mask has a live object, so SetData cannot return early
    // here.
    for (const std::unique_ptr<MaskItemView>& view : m_maskItemViewList) {
        if (view->State != UIMaskState::None) continue;
        view->SetData(winTR);
        return view.get();
    }
    std::shared_ptr<const engine::Template> part = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
    if (!part) return nullptr;
    engine::GameObject* made = engine::Instantiate(*part, winTR.gameObject().parent());
    if (made == nullptr) return nullptr;
    // The list owns masks through unique_ptr, so the pointers handed to windows stay valid when
    // the vector grows and moves its elements.
    MaskItemView& view = *m_maskItemViewList.emplace_back(std::make_unique<MaskItemView>(*made));
    view.SetData(winTR);
    return &view;
}

void WindowMgr::OnWindowDestroyed(const BaseWindow& window) {
    // Searched by address, since the entry to remove is the one holding this very object.
    for (auto it = m_allList.begin(); it != m_allList.end();) {
        if (it->second != &window) {
            ++it;
            continue;
        }
        // Done before the map entry goes, because the name compared here is that entry's key.
        std::erase(m_openList, it->first);
        // The entry is removed, not set to nullptr: a nullptr would make GetWindow report failure
        // from then on instead of building the window again.
        it = m_allList.erase(it);
    }
    // Only freed, not hidden: its object may be going away in the same teardown.
    if (window.mask != nullptr) window.mask->State = UIMaskState::None;
}
