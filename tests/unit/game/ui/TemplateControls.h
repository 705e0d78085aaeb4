#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/Util.h"

namespace ui_test {

// What a child that window code looks up must carry.
enum class Kind { Object, Button, Text, Image, HorizontalFill };

// One child of a window's template, by its path below the window, and what it must carry.
struct Control {
    Control(const char* _window, std::string_view _path, Kind _kind)
        : window(_window), path(_path), kind(_kind) {}

    const char* window;
    std::string path;
    Kind kind;
};

// Expects the child at `path` below `root` to exist and to carry what `kind` says.
inline void CheckControl(const engine::GameObject* root, std::string_view path, Kind kind) {
    SCOPED_TRACE(std::string(path));
    switch (kind) {
        case Kind::Object:
            EXPECT_NE(Util::GetChildControl<engine::GameObject>(root, path), nullptr);
            break;
        case Kind::Button:
            EXPECT_NE(Util::GetChildControl<engine::Button>(root, path), nullptr);
            break;
        case Kind::Text:
            EXPECT_NE(Util::GetChildControl<engine::Text>(root, path), nullptr);
            break;
        case Kind::Image:
            EXPECT_NE(Util::GetChildControl<engine::Image>(root, path), nullptr);
            break;
        case Kind::HorizontalFill: {
            const engine::Image* fill = Util::GetChildControl<engine::Image>(root, path);
            ASSERT_NE(fill, nullptr);
            EXPECT_EQ(fill->type(), engine::ImageType::Filled);
            EXPECT_EQ(fill->fillMethod(), engine::FillMethod::Horizontal);
            break;
        }
    }
}

}  // namespace ui_test
