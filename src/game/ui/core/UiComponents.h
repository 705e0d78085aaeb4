#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the interface behaviours templates may name: "WindowInfo" (its fields as in WindowInfo.h),
// "UIRootTwoD" (the four canvases by object path), every window class by its class name, the shop's groups,
// "OpenWindowButton" (field "window"), "BackKeyCtrl" and "SignInOpener".
void RegisterUiWindows(engine::ComponentRegistry& registry);
