#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEvents.h"
#include "game/foundation/Singleton.h"
#include "game/ui/core/BaseWindowWrapper.h"
#include "game/ui/core/UIRootTwoD.h"
#include "game/ui/core/UiComponents.h"
#include "game/ui/core/WindowMgr.h"

namespace ui_test {

// The game's asset folder, for the real parts (mask, close button, root) and templates.
inline std::filesystem::path AssetDir() {
    return std::filesystem::path(STACKWORKS_TEST_DATA_DIR "/../../assets").lexically_normal();
}

// Every hook call of every spy window, as "AlphaWindow.OnPreOpen".
inline std::vector<std::string>& Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

// A window that counts its hooks and records them in Hooks(); the base behaviour still runs.
template <class T>
class SpyWindow : public BaseWindowWrapper<T> {
public:
    int initCtrl = 0;
    int preOpen = 0;
    int open = 0;
    int preClose = 0;
    int close = 0;
    int initMsg = 0;
    int clearMsg = 0;
    int closeAction = 0;

    void InitCtrl() override { Count(initCtrl, "InitCtrl"); }
    void OnPreOpen() override { Count(preOpen, "OnPreOpen"); }
    void OnOpen() override { Count(open, "OnOpen"); }
    void OnPreClose() override { Count(preClose, "OnPreClose"); }
    void OnClose() override {
        Count(close, "OnClose");
        BaseWindow::OnClose();
    }
    void InitMsg() override { Count(initMsg, "InitMsg"); }
    void ClearMsg() override { Count(clearMsg, "ClearMsg"); }
    void CloseWindow() override {
        Count(closeAction, "CloseWindow");
        BaseWindow::CloseWindow();
    }

private:
    void Count(int& counter, std::string_view hook) {
        ++counter;
        Hooks().push_back(this->windowName() + "." + std::string(hook));
    }
};

class AlphaWindow final : public SpyWindow<AlphaWindow> {};
class BravoWindow final : public SpyWindow<BravoWindow> {};
class CharlieWindow final : public SpyWindow<CharlieWindow> {};
class DeltaWindow final : public SpyWindow<DeltaWindow> {};

// A full-screen window template: the class on the root with these WindowInfo fields (a JSON object), and a
// 300 x 300 panel in the middle as its content.
inline std::string WindowJson(std::string_view windowClass, std::string_view infoFields) {
    const std::string stretch =
        R"({"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}})";
    return std::string(R"({"layer": "UI", "components": [)") + stretch +
           R"(, {"type": "WindowInfo", "fields": )" + std::string(infoFields) + R"(}, {"type": ")" +
           std::string(windowClass) + R"("}], "children": [{"name": "Root", "components": [)" + stretch +
           R"(], "children": [{"name": "Panel", "components": [{"type": "RectTransform", "fields": )" +
           R"({"sizeDelta": [300, 300]}}, {"type": "Image"}]}]}]})";
}

// A scene at the design screen size with the real interface root, the tween runner and the window
// behaviours registered; singletons, tweens and added resources are dropped afterwards.
class WindowTest : public ::testing::Test {
protected:
    // Screen pixels: the middle (on the content panel) and a point near the lower-left corner (off it).
    static constexpr glm::vec2 kCentre{360.0f, 640.0f};
    static constexpr glm::vec2 kOutside{40.0f, 40.0f};

    WindowTest() {
        Forget();
        engine::Resources::SetRoot(AssetDir());
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
        engine::RegisterUiComponents(registry);
        RegisterUiWindows(registry);
        registry.Register<AlphaWindow>("AlphaWindow");
        registry.Register<BravoWindow>("BravoWindow");
        registry.Register<CharlieWindow>("CharlieWindow");
        registry.Register<DeltaWindow>("DeltaWindow");
        engine::Tweens::Install(scene);
        uiRoot = MakeRoot();
    }
    ~WindowTest() override { Forget(); }

    engine::GameObject* MakeRoot() {
        auto source = engine::Resources::LoadTemplate("ui/Prefab/UIRoot");
        return source ? engine::Instantiate(*source) : nullptr;
    }

    static void AddWindow(std::string_view windowClass, std::string_view infoFields = "{}") {
        engine::Resources::AddTemplate("ui/Win_" + std::string(windowClass),
                                       WindowJson(windowClass, infoFields));
    }

    static WindowMgr& Mgr() { return WindowMgr::Instance(); }

    // Frames of 20 ms for this long.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f)
            scene.Tick(0.02f);
    }

    static void Tap(glm::vec2 screen) {
        engine::UiEvents::PointerDown(screen);
        engine::UiEvents::PointerUp(screen);
    }

    static float Alpha(BaseWindow& window) { return window.canvasGroup->alpha(); }
    static float ScaleOf(BaseWindow& window) { return window.transform().localScale().x; }
    static bool Shown(BaseWindow& window) { return window.gameObject().activeInHierarchy(); }

    engine::LogCapture log;
    engine::Scene scene;
    engine::GameObject* uiRoot = nullptr;

private:
    static void Forget() {
        engine::Tweens::Runner().Clear();
        SingletonRegistry::ResetAll();
        engine::Resources::Clear();
        engine::UiEvents::Reset();
        engine::Screen::Reset();
        engine::Time::Reset();
        Hooks().clear();
    }
};

}  // namespace ui_test
