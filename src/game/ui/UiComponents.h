#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the interface behaviours templates may name: "WindowInfo" (its fields as in WindowInfo.h),
// "UIRootTwoD" (the four canvases by object path) and every window class by its class name.
void RegisterUiWindows(engine::ComponentRegistry& registry);
