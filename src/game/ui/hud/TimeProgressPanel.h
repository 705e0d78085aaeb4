#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/foundation/MsgArgs.h"
#include "game/ui/hud/FlyRewardType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class CEOPanel;

// One count-down of a timed bonus: its icon and the time left.
class TimeProgressView {
public:
    static constexpr std::string_view kImgIconPath = "Icon";
    static constexpr std::string_view kTxtTimePath = "Text";

    TimeProgressView(engine::GameObject& _go, FlyRewardType _type);

    engine::GameObject* go = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtTime = nullptr;
    FlyRewardType type = FlyRewardType::AutoCollect;
    bool isShow = false;

    void Show(bool show);
    // The time left of its bonus, as "mm:ss".
    void Refresh();
};

// The count-downs of automatic collection and the speed boost, kept right under the last CEO row. They
// show when the model announces a running bonus and refresh once a second.
class TimeProgressPanel {
public:
    static constexpr std::string_view kAutoCollectName = "AutoCollect";
    static constexpr std::string_view kBoostName = "Boost";

    engine::GameObject* root = nullptr;  // "Root/LeftPanel/TimeProgress"
    CEOPanel* ceoPanel = nullptr;        // the column the timers sit under
    float curTime = 0.0f;
    float refreshTime = 1.0f;
    std::vector<std::unique_ptr<TimeProgressView>> viewList;

    void InitCtrl(engine::GameObject* panel, CEOPanel* _ceoPanel);
    void OnPreOpen() { RefreshPos(); }
    void OnOpen() {}
    void InitMsg();
    void ClearMsg();

    // Under the CEO column's last row.
    void RefreshPos();
    TimeProgressView* GetTimerView(FlyRewardType type) const;
    void AutoCollectOpen(const MsgArgs& objs);
    void SpeedBoostOpen(const MsgArgs& objs);
    void CEOUpgrade(const MsgArgs& objs);
    void m_Update(float deltaTime);
};
