#pragma once

namespace engine {

class ComponentRegistry;

// Registers the interface components templates may name, with their fields: "RectTransform", "Canvas",
// "CanvasGroup", "Image", "Text", "Button", "GridLayoutGroup", "ContentSizeFitter", "LayoutElement",
// "ScrollRect", "Mask", "RectMask2D" and "ParticleSystem". The fields are listed in this folder's README.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
