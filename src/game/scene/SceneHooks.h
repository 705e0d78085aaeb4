#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Transform;
}

// The few places where the scene reaches the window layer above it: opening and closing a window by name
// (the portal's world window), the new-product window of a freshly built floor, the number of open windows
// (the camera freezes under a window) and the canvas the flying icons cross. The interface layer installs
// the handlers at start-up; without them the calls do nothing and the camera counts no windows.
struct SceneHooks {
    std::function<void(std::string_view name)> openWindow;
    std::function<void(std::string_view name)> closeWindow;
    std::function<void(int productType, int productID, int floorID)> showNewProduct;
    std::function<int()> openWindowCount;
    std::function<engine::Transform*()> systemCanvas;
    // World units of that canvas per unit of an icon spray's burst radius and flight speed.
    std::function<float()> iconUnit;

    static SceneHooks& Installed();
    static void Reset() { Installed() = SceneHooks{}; }

    static void OpenWindow(std::string_view name);
    static void CloseWindow(std::string_view name);
    static void ShowNewProduct(int productType, int productID, int floorID);
    static int OpenWindowCount();
    static engine::Transform* SystemCanvas();
    static float IconUnit();  // 1 without a handler
};
