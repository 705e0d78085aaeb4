/*
 * Shows one floor's level, income, stars and upgrade price, and turns clicks on the button into
 * upgrades. RefreshUI derives everything from floorView->floorInfo and does nothing until both are
 * set, so whoever links the floor has to refresh afterwards. A successful click changes the floor
 * and then runs RefreshUI again.
 */
#include "game/scene/FloorUI.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/actions/FloorActions.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/ToolMgr.h"
#include "game/foundation/Util.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/scene/FloorView.h"

void FloorUI::Awake() {
    txtLv = Util::GetChildControl<engine::Text>(this, "Canvas/level");
    imgFill = Util::GetChildControl<engine::Image>(this, "Canvas/fillBg/fill");
    txtCost = Util::GetChildControl<engine::Text>(this, "Canvas/btnUpgrade/Text");
    imgBtn = Util::GetChildControl<engine::Image>(this, "Canvas/btnUpgrade");
    btnUpgrade = Util::GetChildControl<engine::Button>(this, "Canvas/btnUpgrade");
    txtIncome = Util::GetChildControl<engine::Text>(this, "Canvas/TextEfficiency");
    starList.clear();
    if (engine::GameObject* stars = gameObject().Find("Canvas/stars")) {
        for (size_t i = 0; i < stars->childCount(); ++i) {
            engine::GameObject* holder = stars->GetChild(i);
            // The list keeps the star inside each holder, so ShowStar switches that and leaves the
            // holder visible. Holders without a child are left out.
            if (holder->childCount() > 0) starList.push_back(holder->GetChild(0));
        }
    }
    psCoin = Util::GetChildControl<engine::ParticleSystem>(this, "Canvas/FX_getCoin/getcash");
}

void FloorUI::OnEnable() {
    RefreshUI();
    // Registered under this owner and removed in OnDisable, so switching the overlay off and on
    // does not stack handlers.
    if (btnUpgrade) btnUpgrade->onClick.Add(this, [this] { OnUpgradeClick(); });
}

void FloorUI::OnDisable() {
    if (btnUpgrade) btnUpgrade->onClick.RemoveOwner(this);
}

void FloorUI::RefreshUI() {
    if (!floorView || !floorView->floorInfo) return;
    FloorInfo& floor = *floorView->floorInfo;
    const int lv = floor.Lv();
    AcNumMgr& numbers = AcNumMgr::Instance();
    if (txtIncome) txtIncome->SetText(fmt::format("{}/s", numbers.ACNum(floor.GetSecondIncome(), false, 3)));
    if (txtLv) txtLv->SetText(fmt::format("Lv{}", lv));
    if (txtCost) txtCost->SetText(floor.IsMax() ? "Max" : numbers.ACNum(floor.GetUpgradeCost(), false, 3));
    // Check only asks whether the upgrade would succeed; nothing is bought here.
    m_canUpgrade = actions::UpgradeFloor(floor).Check() == actions::ActionResult::Ok;
    if (imgBtn) imgBtn->SetColor(ToolMgr::Instance().HexToColor(m_canUpgrade ? kCanColor : kCannotColor));
    int preLv = 0;
    int nextLv = 0;
    ShowStar(FactoryMgr::GetStepLv(lv, preLv, nextLv));
    // Counts both ends of the step: level 12 between 10 and 20 gives 3 / 11, about 0.27, so a
    // fresh step starts slightly filled. Equal bounds show a full bar.
    m_fillTarget =
        nextLv == preLv ? 1.0f : static_cast<float>(lv - preLv + 1) / static_cast<float>(nextLv - preLv + 1);
    if (imgFill) {
        engine::Image* fill = imgFill;
        // A second upgrade within 0.3 s would otherwise leave two tweens writing the same fill.
        engine::Tweens::Kill(fill->gameObject());
        engine::Tweens::To(
            fill->gameObject(), [fill] { return fill->fillAmount(); },
            [fill](float v) { fill->SetFillAmount(v); }, m_fillTarget, 0.3f);
    }
}

// A step of 2 lights the stars at index 0 and 1 and turns the rest off.
void FloorUI::ShowStar(int lvStep) {
    for (size_t i = 0; i < starList.size(); ++i)
        starList[i]->SetActive(lvStep >= static_cast<int>(i) + 1);
}

void FloorUI::OnUpgradeClick() {
    if (!floorView || !floorView->floorInfo) return;
    // The action is judged again at the click rather than through m_canUpgrade, which only
    // reflects the last refresh.
    if (actions::RunOrTell(actions::UpgradeFloor(*floorView->floorInfo)) != actions::ActionResult::Ok) {
        SoundMgr::Instance().PlaySound("refuse");
        return;
    }
    if (psCoin) psCoin->Play();
    SoundMgr::Instance().PlaySound("up");
    RefreshUI();
}

void FloorUI::OnAccClick() {
    if (floorView && floorView->floorInfo) floorView->floorInfo->Acc();
}

// Reports the result of the last RefreshUI, not the image's actual colour; before any refresh it
// is kCannotColor.
std::string FloorUI::ButtonColor() const {
    return m_canUpgrade ? kCanColor : kCannotColor;
}
