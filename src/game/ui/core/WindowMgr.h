#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"
#include "game/foundation/Singleton.h"

namespace engine {
class Transform;
}

class BaseWindow;
class MaskItemView;

// Opens and closes windows by the name of their class. A window is made from the template "ui/Win_" + name
// the first time it is asked for, placed on the canvas of its type and kept, hidden, for the rest of the
// run; a name whose template is missing stays mapped to no window.
class WindowMgr : public Singleton<WindowMgr> {
public:
    using WindowMap = std::map<std::string, BaseWindow*, std::less<>>;

    WindowMgr();
    ~WindowMgr();

    // Every window made so far by name (nullptr: the template is missing or has no window behaviour).
    const WindowMap& allList{m_allList};
    // The open windows, in the order they were opened.
    const std::vector<std::string>& openList{m_openList};
    // Every mask made so far, free or lent.
    const std::vector<std::unique_ptr<MaskItemView>>& maskItemViewList{m_maskItemViewList};

    void Init() {}
    void Clear() {}

    template <class T>
    void OpenWindow() {
        OpenWindow(engine::PlainTypeName<T>());
    }
    void OpenWindow(std::string_view name);
    template <class T>
    void CloseWindow() {
        CloseWindow(engine::PlainTypeName<T>());
    }
    void CloseWindow(std::string_view winName);
    // Closes every open window of the group, each through its own close action.
    void CloseGroupWindow(int32_t group);

    // The named window, made hidden when it does not exist yet; nullptr when it cannot be made.
    BaseWindow* GetWindow(std::string_view name);
    BaseWindow* InstantiateWin(std::string_view winName);
    // Moves the window under the canvas of its type.
    void WinSetParent(BaseWindow& window);
    // Lends a free mask (made when every one is in use) and places it directly beneath the window.
    MaskItemView* GetMaskView(engine::Transform& winTR);

    // A window's object was freed (its scene was torn down): forget it, so a later scene makes it again.
    void OnWindowDestroyed(const BaseWindow& window);

private:
    WindowMap m_allList;
    std::vector<std::string> m_openList;
    std::vector<std::unique_ptr<MaskItemView>> m_maskItemViewList;
};
