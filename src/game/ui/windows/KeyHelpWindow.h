#pragma once

#include <string_view>

#include "game/ui/core/BaseWindowWrapper.h"

// The key help on `?` / F1: the main screen's keys and the window keys in two columns, written from the
// key table itself so that the list cannot drift from what the keys do.
class KeyHelpWindow : public BaseWindowWrapper<KeyHelpWindow> {
public:
    static constexpr std::string_view kKeysPath = "Root/BG/Keys";
    static constexpr std::string_view kActionsPath = "Root/BG/Actions";
    static constexpr std::string_view kBtnClosePath = "Root/BG/btnClose";

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
};
