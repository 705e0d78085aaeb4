#pragma once

#include <string_view>

#include "game/foundation/MsgArgs.h"
#include "game/ui/core/BaseWindowWrapper.h"
#include "game/ui/hud/CEOPanel.h"
#include "game/ui/hud/TimeProgressPanel.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

class FlyRewardProxy;

// The controls over the factory scene: collect with the pool in big-number text, shop, missions (with the
// claimable count), spin, the arrows to the neighbouring factories, the portal at the end of a world, the
// new-floor hint, the boost multiplier, the CEO column with the bonus timers under it and the flying reward.
class MainWindow : public BaseWindowWrapper<MainWindow> {
public:
    static constexpr std::string_view kCEOPanelPath = "Root/LeftPanel/CEO";
    static constexpr std::string_view kTimePanelPath = "Root/LeftPanel/TimeProgress";
    static constexpr std::string_view kBtnSpinPath = "Root/BtnSpin";
    static constexpr std::string_view kBtnNewFloorPath = "Root/btnNewFloor";
    static constexpr std::string_view kNewFloorIconPath = "Root/btnNewFloor/Icon";
    static constexpr float kNewFloorBob = 14.0f;  // pixels
    static constexpr std::string_view kBtnNextPath = "Root/btnNext";
    static constexpr std::string_view kBtnPrePath = "Root/btnPre";
    static constexpr std::string_view kBtnPortalPath = "Root/btnPortal";
    static constexpr std::string_view kBtnShopPath = "Root/BG/BtnShop";
    static constexpr std::string_view kBtnMissionPath = "Root/BG/BtnTask";
    static constexpr std::string_view kMissionTipPath = "Root/BG/BtnTask/tip";
    static constexpr std::string_view kTxtMissionTipPath = "Root/BG/BtnTask/tip/Text";
    static constexpr std::string_view kBtnCollectPath = "Root/BG/BtnCollect";
    // Shown while nothing is produced, so a new player's panel says what to do first.
    static constexpr std::string_view kFirstFloorHintPath = "Root/BG/Hint";
    static constexpr std::string_view kTxtCoinPath = "Root/BG/BtnCollect/Text";
    static constexpr std::string_view kCollectIconPath = "Root/BG/BtnCollect/Icon";
    static constexpr std::string_view kFlyRewardPath = "Root/FlyReward";
    static constexpr std::string_view kPsCollectPath = "Root/BG/BtnCollect/FX_box_ui";
    static constexpr std::string_view kBtnMultiplePath = "Root/BtnMultiple";
    static constexpr std::string_view kTxtMultiplePath = "Root/BtnMultiple/Text";
    static constexpr std::string_view kMultipleBackName = "TextBG";
    // The settings gear and the daily sign-in calendar at the top right.
    static constexpr std::string_view kBtnSettingPath = "Root/btnSetting";
    static constexpr std::string_view kBtnSignPath = "Root/btnSign";
    // Icons sprayed from the collect button to the gold pill on a collection.
    static constexpr int kCollectFlyCount = 10;

    CEOPanel ceoPanel;
    TimeProgressPanel timePanel;
    engine::Button* btnSpin = nullptr;
    engine::Button* btnNewFloor = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Button* btnPre = nullptr;
    engine::Button* btnPortal = nullptr;
    engine::Button* btnShop = nullptr;
    engine::Button* btnMission = nullptr;
    engine::GameObject* missionTip = nullptr;
    engine::GameObject* firstFloorHint = nullptr;
    engine::Text* txtMissionTip = nullptr;
    engine::Button* btnCollect = nullptr;
    engine::Text* txtCoin = nullptr;
    FlyRewardProxy* flyReward = nullptr;
    engine::ParticleSystem* psCollect = nullptr;
    engine::Button* btnMultiple = nullptr;
    engine::Text* txtMultiple = nullptr;
    engine::Button* btnSetting = nullptr;
    engine::Button* btnSign = nullptr;

    bool canShowNewTip = false;
    bool cameraClosest = false;
    float curShowFlyTime = 0.0f;
    float maxShowFlyTime = 60.0f;

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshBtn();
    void RefreshNewFloorTip();
    void RefreshCoin();
    void RefreshMissionTip();
    void RefreshMultiple();
    // The current factory's first locked floor is affordable and not being built yet.
    bool CheckLastLockCanUnlock() const;

    void OnBtnNextClick();
    void OnBtnPreClick();
    void OnBtnSpinClick();
    void OnBtnNewFloorClick();
    void OnBtnShopClick();
    void OnMissionClick();
    void OnCollectClick();
    void OnPortalClick();

    void FloorUnlock(const MsgArgs& objs);
    void FactorChange(const MsgArgs& objs);
    void GoldChange(const MsgArgs& objs);
    void FactoryCoinChange(const MsgArgs& objs);
    void MissionTip(const MsgArgs& objs);
    void TotalBoostMulChange(const MsgArgs& objs);

    void Update() override;
    // Freed while open (its scene is torn down): the bus forgets its handlers.
    void OnDestroy() override;

    // The multiplier label for a total boost multiplier: "" up to 1, else "x" and the shortest decimal.
    static std::string MultipleText(float totalMul);

private:
    void UnregisterBus();
};
