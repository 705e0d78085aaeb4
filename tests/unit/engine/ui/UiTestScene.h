#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiLayout.h"

namespace engine::testing {

// A fresh scene at the design screen size. A screen canvas there has scale 1 and its own space centred on
// the screen: canvas point (0, 0) is screen pixel (360, 640).
class UiTest : public ::testing::Test {
public:
    static constexpr glm::vec2 kCentre{360.0f, 640.0f};

    UiTest() {
        Screen::Reset();
        Time::Reset();
        UiEvents::Reset();
    }
    ~UiTest() override {
        UiEvents::Reset();
        Screen::Reset();
        Time::Reset();
    }

    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        Canvas& canvas = scene.CreateObject(name).AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A child rectangle anchored at its parent's centre.
    static GameObject& Box(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        GameObject& object = parent.CreateChild(name);
        RectTransform& rt = object.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return object;
    }
    static GameObject& Box(Canvas& canvas, const std::string& name, glm::vec2 position, glm::vec2 size) {
        return Box(canvas.gameObject(), name, position, size);
    }

    static Image& ImageBox(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        return Box(parent, name, position, size).AddComponent<Image>();
    }

    // An image with a button that counts its clicks.
    static Button& ButtonBox(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                             int& clicks) {
        GameObject& object = Box(parent, name, position, size);
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        button.onClick.Add([&clicks] { ++clicks; });
        return button;
    }

    // Screen pixel of a canvas point on a scale-1 screen canvas.
    static glm::vec2 At(glm::vec2 canvasPoint) { return kCentre + canvasPoint; }

    LogCapture log;
    Scene scene;
};

}  // namespace engine::testing
