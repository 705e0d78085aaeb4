#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/MsgArgs.h"
#include "game/ui/core/BaseWindowWrapper.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// One point of the portal panel: a factory of the world, ticked once finished.
class NewWorldPoint {
public:
    static constexpr std::string_view kImgYesPath = "yes";

    explicit NewWorldPoint(engine::GameObject& _go);

    engine::GameObject& go;
    engine::GameObject* imgYes = nullptr;

    void Show(bool finished);
    void Clear();
};

// The portal panel: a point per factory of the current world and the button that enters the next world once
// every one is finished.
class NewWorldWindow : public BaseWindowWrapper<NewWorldWindow> {
public:
    static constexpr std::string_view kTxtDescPath = "Root/TopBG/Text";
    static constexpr std::string_view kBtnEnterPath = "Root/TopBG/btnEnter";
    static constexpr std::string_view kImgUnActivePath = "Root/TopBG/btnEnter/unactive";
    static constexpr std::string_view kPointPrefabPath = "Root/TopBG/point/pointBg";
    static constexpr std::string_view kBtnClosePath = "Root/TopBG/btnClose";

    engine::Text* txtDesc = nullptr;
    engine::Button* btnEnter = nullptr;
    engine::GameObject* imgUnActive = nullptr;
    engine::GameObject* pointPrefab = nullptr;
    engine::Button* btnClose = nullptr;
    std::vector<std::unique_ptr<NewWorldPoint>> pointList;

    // The upper-case name of the world the portal leads to.
    static std::string NextWorldName();

    void InitCtrl() override;
    void OnPreOpen() override { RefreshPoint(); }
    void InitMsg() override;
    void ClearMsg() override;
    void RefreshNewWorld(const MsgArgs& objs);
    void RefreshPoint();
    void OnEnterClick();
};
