#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SpinInfo;

// One segment of the prize wheel: turned to its place on the wheel, with the prize's icon and amount.
class SpinView {
public:
    static constexpr std::string_view kImgIconPath = "Image";
    static constexpr std::string_view kTxtCountPath = "Text";
    // The coloured slice behind the prize (optional): a radial fill sized to one segment.
    static constexpr std::string_view kSlicePath = "Slice";

    explicit SpinView(engine::GameObject& _go);

    engine::GameObject* go = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Image* imgSlice = nullptr;
    SpinInfo* spinInfo = nullptr;
    float angle = 0.0f;  // degrees about the viewing axis, 0 at the top

    // Shows the segment at `_angle` with its prize; `count` segments share the wheel.
    void SetData(SpinInfo& _spinInfo, float _angle, int count);
    void ClearData();
};
