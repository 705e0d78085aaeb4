#pragma once

#include <string_view>

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The controls over the factory scene. For now the bottom bar with the collect button and its label.
class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    static constexpr std::string_view kBtnCollectPath = "Root/btnCollect";
    static constexpr std::string_view kTxtCoinPath = "Root/btnCollect/Text";

    engine::Button* btnCollect = nullptr;
    engine::Text* txtCoin = nullptr;

    void InitCtrl() override;
};
