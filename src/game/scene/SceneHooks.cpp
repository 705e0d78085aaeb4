/*
 * Passes scene requests to callbacks held in one shared instance, created on first use. Each call
 * checks its hook first: without one, commands do nothing and queries return a neutral value.
 */
#include "game/scene/SceneHooks.h"

SceneHooks& SceneHooks::Installed() {
    static SceneHooks hooks;
    return hooks;
}

void SceneHooks::OpenWindow(std::string_view name) {
    if (Installed().openWindow) Installed().openWindow(name);
}

void SceneHooks::CloseWindow(std::string_view name) {
    if (Installed().closeWindow) Installed().closeWindow(name);
}

void SceneHooks::ShowNewProduct(int productType, int productID, int floorID) {
    if (Installed().showNewProduct) Installed().showNewProduct(productType, productID, floorID);
}

int SceneHooks::OpenWindowCount() {
    return Installed().openWindowCount ? Installed().openWindowCount() : 0;
}

float SceneHooks::IconUnit() {
    // The fallback is 1 because icon sizes are multiplied by this unit and flight times divided by
    // it.
    return Installed().iconUnit ? Installed().iconUnit() : 1.0f;
}

engine::Transform* SceneHooks::SystemCanvas() {
    return Installed().systemCanvas ? Installed().systemCanvas() : nullptr;
}
