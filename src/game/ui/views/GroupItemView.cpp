/*
 * Fills the cards of the shop and buys their items on a click. Init finds the children and binds
 * the button, SetData attaches the item, and the derived views then write their own texts and call
 * RefreshCost for the shared price button. A click reaches the virtual OnClick, and both versions
 * of it buy through TryBuy. Init has to come first, because the other methods work through the
 * pointers it stores.
 */
#include "game/ui/views/GroupItemView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actions/ShopActions.h"
#include "game/foundation/AcNumMgr.h"
#include "game/foundation/Send.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/TextFormat.h"
#include "game/foundation/Util.h"
#include "game/model/BoostInfo.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyType.h"
#include "game/model/FactoryMgr.h"
#include "game/model/ShopItemInfo.h"
#include "game/model/TaskMgr.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefShop.h"

namespace {

// A price, a task under way, a task paid out: green, blue, grey (#5BD16A, #58C3FF, #B0B8C8), and below each
// its darker underside (#3FAE4F, #0080C8, #8A94A6).
constexpr engine::Color kFaceColours[3] = {
    {0.357f, 0.820f, 0.416f, 1.0f}, {0.345f, 0.765f, 1.0f, 1.0f}, {0.690f, 0.722f, 0.784f, 1.0f}};
constexpr engine::Color kUnderColours[3] = {
    {0.247f, 0.682f, 0.310f, 1.0f}, {0.0f, 0.502f, 0.784f, 1.0f}, {0.541f, 0.580f, 0.651f, 1.0f}};

}  // namespace

GroupItemView::~GroupItemView() {
    // The click handler captures this, so it must be removed before the view goes away.
    if (button != nullptr) button->onClick.RemoveOwner(this);
}

void GroupItemView::Init(engine::GameObject& _go) {
    go = &_go;
    txtTitle = Util::GetChildControl<engine::Text>(go, kTxtTitlePath);
    imgIcon = Util::GetChildControl<engine::Image>(go, kImgIconPath);
    txtMul = Util::GetChildControl<engine::Text>(go, kTxtMulPath);
    button = Util::GetChildControl<engine::Button>(go, kButtonPath);
    txtCost = Util::GetChildControl<engine::Text>(go, kTxtCostPath);
    imgCostIcon = Util::GetChildControl<engine::GameObject>(go, kImgCostIconPath);
    imgFace = Util::GetChildControl<engine::Image>(go, kImgFacePath);
    // The lambda calls the virtual OnClick, so a TimeWarpView runs its own version although the
    // binding is made here.
    if (button != nullptr) button->onClick.Add(this, [this] { OnClick(); });
}

void GroupItemView::SetData(ShopItemInfo& _info) {
    // Keeps a pointer, not a copy, so the item must outlive its use by the card. The base class
    // writes no texts here; the derived SetData calls Refresh afterwards.
    info = &_info;
    if (go != nullptr) go->SetActive(true);
}

void GroupItemView::Clear() {
    if (go != nullptr) go->SetActive(false);
}

void GroupItemView::OnClick() {
    TryBuy();
}

// For a task item, Param is the id of the task to look up. An item of another kind, or a task that
// is not found, counts as not claimed.
bool GroupItemView::Claimed() const {
    if (info == nullptr || info->refShop.UnLockType != UnLockType::Task) return false;
    const TaskInfo* task = TaskMgr::Instance().GetTaskInfo(info->refShop.Param);
    return task != nullptr && task->taskState == TaskState::Complete;
}

void GroupItemView::RefreshCost() {
    if (info == nullptr) return;
    const RefShop& row = info->refShop;
    const bool diamonds = row.UnLockType == UnLockType::Diamond;
    if (imgCostIcon != nullptr) imgCostIcon->SetActive(diamonds);
    // A claimed item stays visible but its button takes no more clicks.
    if (button != nullptr) button->SetInteractable(!Claimed());
    // look indexes both colour tables: 0 for an item not tied to a task, 1 for a task not yet
    // claimed, 2 for a claimed one. The two tables must therefore keep the same order.
    if (imgFace != nullptr) {
        // The face and the darker underside below it.
        const int look = row.UnLockType != UnLockType::Task ? 0 : Claimed() ? 2 : 1;
        imgFace->SetColor(kFaceColours[look]);
        // The underside is the Image on the button's own object, while imgFace is a child of it.
        if (auto* under = button != nullptr ? button->gameObject().GetComponent<engine::Image>() : nullptr) {
            under->SetColor(kUnderColours[look]);
        }
    }
    // Comes after the colouring, so a card without a price text still gets its button state and
    // colours.
    if (txtCost == nullptr) return;
    switch (row.UnLockType) {
        case UnLockType::Diamond:
            txtCost->SetText(std::to_string(row.Param));
            break;
        case UnLockType::Task:
            txtCost->SetText(Claimed() ? std::string("Done") : info->GetProgress());
            break;
        case UnLockType::Gold:
            txtCost->SetText(AcNumMgr::Instance().ACNum(row.Param, false, 3));
            break;
        // Any other unlock type is shown as free.
        default:
            txtCost->SetText("Free");
            break;
    }
}

// Checks first, so a refused purchase never reaches Run. The result is true only when Run itself
// returns Ok, which lets callers tie their effects to a completed purchase.
bool GroupItemView::TryBuy() {
    if (info == nullptr) return false;
    actions::BuyShopItem buy(*info);
    if (const actions::ActionResult why = buy.Check(); why != actions::ActionResult::Ok) {
        // The refusal sound depends on TellPlayer returning true; otherwise the click ends
        // silently.
        if (actions::TellPlayer(why)) SoundMgr::Instance().PlaySound("refuse");
        return false;
    }
    SoundMgr::Instance().PlaySound(info->refShop.ItemType == ItemType::Boost ? "up" : "coin");
    return buy.Run() == actions::ActionResult::Ok;
}

void TimeWarpView::SetData(ShopItemInfo& _info) {
    // The base call stores info, which Refresh needs.
    GroupItemView::SetData(_info);
    Refresh();
}

void TimeWarpView::Refresh() {
    if (info == nullptr) return;
    const RefShop& row = info->refShop;
    if (txtMul != nullptr)
        txtMul->SetText(row.UnLockType == UnLockType::Diamond ? row.Desc : info->GetDesc());
    // The amount follows the income at the time of the refresh: 50 per second with a Value of 7200
    // shows 360000, shortened by ACNum. It changes on the card at the next Refresh.
    const double cash = FactoryMgr::Instance().secondIncome * row.Value;
    if (txtTitle != nullptr) txtTitle->SetText(AcNumMgr::Instance().ACNum(cash, false, 3));
    RefreshCost();
}

void TimeWarpView::OnClick() {
    if (info == nullptr) return;
    // Taken before the purchase: buying refreshes the shop, which may hide this card.
    const glm::vec3 from = go != nullptr ? go->transform().position() : glm::vec3(0.0f);
    // The coins fly only after a successful purchase, starting from the position saved above.
    if (TryBuy()) Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, from, int32_t{20});
}

namespace {

// "4h", "30m", "1h 30m": how long a boost runs.
std::string DurationText(int seconds) {
    // Leftover seconds are dropped once there is a full minute: 5400 gives 1 hour and 30 minutes,
    // "1h 30m", while 90 gives "1m". Below a minute the seconds themselves are shown.
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    if (hours > 0 && minutes > 0) return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
    if (hours > 0) return std::to_string(hours) + "h";
    if (minutes > 0) return std::to_string(minutes) + "m";
    return std::to_string(seconds) + "s";
}

}  // namespace

void BoostView::Init(engine::GameObject& _go) {
    // The base Init sets go, which the lookup on the next line searches.
    GroupItemView::Init(_go);
    txtTime = Util::GetChildControl<engine::Text>(go, kTxtTimePath);
}

void BoostView::SetData(ShopItemInfo& _info) {
    GroupItemView::SetData(_info);
    // Value serves as the boost's key here, not as an amount as in TimeWarpView. The lookup must
    // precede Refresh, which reads boostInfo.
    boostInfo = BoostMgr::Instance().GetInfo(_info.refShop.Value);
    Refresh();
}

void BoostView::Refresh() {
    if (info == nullptr) return;
    // An unknown boost leaves the multiplier and the time blank, while the title and price are
    // still written.
    if (txtMul != nullptr) {
        txtMul->SetText(boostInfo != nullptr ? TextFormat::Format("x{0}", boostInfo->refBoost.Multiple)
                                             : std::string());
    }
    if (txtTitle != nullptr) {
        txtTitle->SetText(info->refShop.UnLockType == UnLockType::Diamond ? info->refShop.Desc
                                                                          : info->GetDesc());
    }
    if (txtTime != nullptr)
        txtTime->SetText(boostInfo != nullptr ? DurationText(boostInfo->refBoost.Time) : "");
    RefreshCost();
}
