/*
 * Drives the panel on a factory's next locked floor, which shows a plain unlock button, a building
 * permit or a running build timer. RefreshUI picks the floor and the panel, RefreshUnlock fills
 * the timed one, and Update repeats RefreshUnlock at intervals while it is active. Clicks run
 * actions on lockFloor, the floor found by the last refresh. Awake has to find the controls before
 * OnEnable refreshes and connects them, and a refresh does nothing until factoryView is set.
 */
#include "game/scene/FactoryUI.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/FloorActions.h"
#include "game/ads/AdManager.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/ToolMgr.h"
#include "game/foundation/Util.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/FactoryView.h"

namespace {
std::string PriceText(double price) {
    return price <= 0.0 ? std::string("Free") : AcNumMgr::Instance().ACNum(price, false, 3);
}

// Checks the same action that OnUnlockClick runs, so the button colour matches what a tap would
// do.
bool Unlockable(FloorInfo& floor) {
    return actions::UnlockFloor(floor).Check() == actions::ActionResult::Ok;
}
}  // namespace

void FactoryUI::ShowAffordable(engine::Button* button, bool affordable, const char* color) {
    engine::Image* face = button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
    // The button still answers when grey: a tap then tells the player what is missing.
    if (face) face->SetColor(ToolMgr::Instance().HexToColor(affordable ? color : kShortColor));
}

std::string FactoryUI::TimerText(double seconds) {
    // Rounded, so single-precision noise in the progress does not show 19:59 for 20 minutes.
    const auto total = static_cast<int64_t>(std::llround(std::max(0.0, seconds)));
    // Hours are neither padded nor wrapped: 3725.4 seconds become 3725 and give 1:02:05, 90000
    // give 25:00:00, and negative input gives 0:00:00.
    return fmt::format("{}:{:02}:{:02}", total / 3600, (total / 60) % 60, total % 60);
}

void FactoryUI::Awake() {
    Lock = gameObject().Find("Lock");
    txtCost = Util::GetChildControl<engine::Text>(this, "Lock/btnUpgrade/Text");
    btnUnlock = Util::GetChildControl<engine::Button>(this, "Lock/btnUpgrade");
    TimeLock = gameObject().Find("TimeLock");
    BuildingPermit = gameObject().Find("TimeLock/BuildingPermit");
    txtBuildingCost = Util::GetChildControl<engine::Text>(BuildingPermit, "btnUpgrade/Text");
    btnBuilding = Util::GetChildControl<engine::Button>(BuildingPermit, "btnUpgrade");
    BuildingPermitPending = gameObject().Find("TimeLock/BuildingPermitPending");
    txtTime = Util::GetChildControl<engine::Text>(BuildingPermitPending, "TextTime");
    txtSkipCost = Util::GetChildControl<engine::Text>(BuildingPermitPending, "btnDiamond/Text");
    // The names cross here: the child btnSkip is the ad button, and the child btnDiamond becomes
    // the field btnSkip.
    btnAD = Util::GetChildControl<engine::Button>(BuildingPermitPending, "btnSkip");
    btnSkip = Util::GetChildControl<engine::Button>(BuildingPermitPending, "btnDiamond");
}

void FactoryUI::OnEnable() {
    RefreshUI();
    // The handlers are added with this as their owner so that OnDisable can take them off; without
    // that, each enable would add another set.
    if (btnUnlock) btnUnlock->onClick.Add(this, [this] { OnUnlockClick(); });
    if (btnBuilding) btnBuilding->onClick.Add(this, [this] { OnUnlockClick(); });
    if (btnAD) btnAD->onClick.Add(this, [this] { OnADClick(); });
    if (btnSkip) btnSkip->onClick.Add(this, [this] { OnSkipClick(); });
}

void FactoryUI::OnDisable() {
    for (engine::Button* button : {btnUnlock, btnBuilding, btnAD, btnSkip}) {
        if (button) button->onClick.RemoveOwner(this);
    }
}

void FactoryUI::Update() {
    if (!TimeLock || !TimeLock->activeSelf()) return;
    curTime += engine::Time::deltaTime();
    if (curTime < refreshTime) return;
    curTime = 0.0f;
    RefreshUnlock();
}

void FactoryUI::RefreshUI() {
    if (!factoryView || !factoryView->factoryInfo) return;
    lockFloor = factoryView->factoryInfo->GetLastFloor(false);
    if (lockFloor) {
        const int n = lockFloor->Position();
        // Position 1 sits at height 0, so position 3 puts the panel two floor heights up.
        const glm::vec3 at{0.0f, factoryView->floorHeight * static_cast<float>(n - 1), 0.0f};
        if (Lock) Lock->transform().SetLocalPosition(at);
        if (TimeLock) TimeLock->transform().SetLocalPosition(at);
        // A floor with a build time uses the timed panel until progress reaches 1, even before the
        // build has started. After that, or with no build time, the plain Lock panel takes over.
        if (lockFloor->unlockTime > 0.0f && lockFloor->GetUnlockTimeProgress() < 1.0f) {
            RefreshUnlock();
            if (Lock) Lock->SetActive(false);
            if (TimeLock) TimeLock->SetActive(true);
            return;
        }
        if (txtCost) txtCost->SetText(PriceText(lockFloor->GetUnlockCost()));
        ShowAffordable(btnUnlock, Unlockable(*lockFloor), kUnlockColor);
    }
    if (Lock) Lock->SetActive(lockFloor != nullptr);
    if (TimeLock) TimeLock->SetActive(false);
}

// Changes only what is inside TimeLock; the switch between TimeLock and Lock is left to RefreshUI.
void FactoryUI::RefreshUnlock() {
    if (!factoryView || !factoryView->factoryInfo) return;
    lockFloor = factoryView->factoryInfo->GetLastFloor(false);
    if (!lockFloor) return;
    const bool started = lockFloor->StartUnlockTime() > 0;
    if (BuildingPermit) BuildingPermit->SetActive(!started);
    if (BuildingPermitPending) BuildingPermitPending->SetActive(started);
    if (!started) {
        if (txtBuildingCost) txtBuildingCost->SetText(PriceText(lockFloor->GetUnlockCost()));
        ShowAffordable(btnBuilding, Unlockable(*lockFloor), kBuildColor);
        return;
    }
    const float progress = lockFloor->GetUnlockTimeProgress();
    // unlockTime is in minutes: 20 minutes at progress 0.25 leave 0.75 * 20 * 60 = 900 seconds,
    // shown as 0:15:00.
    const double remaining = (1.0 - progress) * lockFloor->unlockTime * 60.0;
    if (txtTime) txtTime->SetText(TimerText(remaining));
    // The price the floor charges: 5 diamonds per whole minute left, plus 5.
    if (txtSkipCost) txtSkipCost->SetText(AcNumMgr::Instance().ACNum(lockFloor->GetSkipCost(), false, 3));
}

void FactoryUI::OnUnlockClick() {
    if (!factoryView || !lockFloor) return;
    if (actions::RunOrTell(actions::UnlockFloor(*lockFloor)) == actions::ActionResult::Ok) {
        SoundMgr::Instance().PlaySound("up");
        RefreshUI();
    } else {
        SoundMgr::Instance().PlaySound("refuse");
    }
}

void FactoryUI::OnADClick() {
    if (!lockFloor) return;
    SoundMgr::Instance().PlaySound("click");
    AdManager::Instance().ShowRewardAD("SkipBuildTime", [this] { SuccessAD(); });
}

void FactoryUI::SuccessAD() {
    // lockFloor is read when the ad reports success, so the skip goes to the floor the latest
    // refresh found, which may differ from the one at the click. A failed skip plays no sound.
    if (!lockFloor) return;
    if (actions::SkipBuild(*lockFloor, actions::SkipBuild::Pay::Ad).Run() == actions::ActionResult::Ok)
        SoundMgr::Instance().PlaySound("up");
}

void FactoryUI::OnSkipClick() {
    if (!lockFloor) return;
    if (actions::RunOrTell(actions::SkipBuild(*lockFloor, actions::SkipBuild::Pay::Diamonds)) !=
        actions::ActionResult::Ok) {
        SoundMgr::Instance().PlaySound("refuse");
        return;
    }
    SoundMgr::Instance().PlaySound("up");
}

// Reads the state back from the active objects, so it reports what is shown, not what the floor's
// data says. With neither panel active the text is empty.
std::string FactoryUI::State() const {
    if (Lock && Lock->activeSelf()) return "Lock";
    if (TimeLock && TimeLock->activeSelf()) {
        if (BuildingPermitPending && BuildingPermitPending->activeSelf()) return "BuildingPermitPending";
        return "BuildingPermit";
    }
    return "";
}
