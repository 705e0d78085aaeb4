#pragma once

#include "engine/core/GameObject.h"

// Gives an object and everything below it one render layer, so a part joins the window it is lent to.
inline void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (size_t i = 0; i < object.childCount(); ++i)
        SetLayerRecursively(*object.GetChild(i), layer);
}
