/*
 * Lists the time warp and boost groups in one scrolling column. Opening resets the column to its
 * start, holds the scroll view, refills the groups and stacks them; OnOpen then releases the hold.
 * While the messages are registered, a change of used items or an unlock refills and restacks
 * everything, since either can alter a group's height.
 */
#include "game/ui/windows/ShopWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/foundation/Send.h"
#include "game/foundation/SoundMgr.h"
#include "game/foundation/Util.h"
#include "game/ui/hud/TopDataWindow.h"
#include "game/ui/views/ShopGroupView.h"

void ShopWindow::InitCtrl() {
    if (auto* parent = Util::GetChildControl<engine::GameObject>(this, kGroupParentPath)) {
        groupParent = engine::RectTransform::Of(*parent);
    }
    if (auto* go = Util::GetChildControl<engine::GameObject>(this, kTimeWarpPath)) {
        // The component is added if the template object lacks it. Init comes straight after, ahead
        // of any RefreshList on the group.
        timeWarp = &Util::AddMissingComponent<TimeWarpGroup>(*go);
        timeWarp->Init();
    }
    if (auto* go = Util::GetChildControl<engine::GameObject>(this, kBoostPath)) {
        boost = &Util::AddMissingComponent<BoostGroup>(*go);
        boost->Init();
    }
    btnClose = Util::GetChildControl<engine::Button>(this, kBtnClosePath);
    scroll = Util::GetChildControl<engine::ScrollRect>(this, kScrollPath);
}

// m_movementType doubles as the held flag: -1 means not held, anything else is the movement to
// restore. A second hold therefore does not overwrite the saved movement with Unrestricted, and a
// release without a hold restores nothing.
void ShopWindow::HoldScroll(bool hold) {
    if (scroll == nullptr) return;
    // Done for holding and releasing alike, so leftover scroll speed does not carry the list away
    // from where it was put.
    scroll->StopMovement();
    if (hold && m_movementType < 0) {
        m_movementType = static_cast<int>(scroll->movementType());
        scroll->SetMovementType(engine::ScrollMovement::Unrestricted);
    } else if (!hold && m_movementType >= 0) {
        scroll->SetMovementType(static_cast<engine::ScrollMovement>(m_movementType));
        m_movementType = -1;
    }
}

void ShopWindow::OnPreOpen() {
    // Every opening starts at the top of the list.
    if (groupParent != nullptr) groupParent->SetAnchoredPosition({0.0f, 0.0f});
    // The hold comes before the refill, because RefreshList changes the size of the scrolled
    // content.
    HoldScroll(true);
    RefreshList();
}

void ShopWindow::OnOpen() {
    HoldScroll(false);
    Send::SendMsg(SendType::ShowTopClose, std::string("ShopWindow"));
}

void ShopWindow::OnPreClose() {
    // Covers a close that comes before OnOpen has released the list; otherwise the saved movement
    // would stay unrestored.
    HoldScroll(false);
    // The currency bar's close control belongs to this window; closed any other way it would stay behind.
    if (TopDataWindow* top = TopDataWindow::Instance()) top->HideTopClose(windowName());
}

void ShopWindow::InitMsg() {
    if (btnClose != nullptr) btnClose->onClick.Add(this, [this] { OnCloseClick(); });
    Send::RegisterMsg(SendType::UseItemChange, BroadcastCallBack::Of<&ShopWindow::OnUseItemChange>(this));
    Send::RegisterMsg(SendType::UnLockItemSuccess, BroadcastCallBack::Of<&ShopWindow::OnUnLockItem>(this));
}

void ShopWindow::ClearMsg() {
    if (btnClose != nullptr) btnClose->onClick.RemoveOwner(this);
    // The callback is built again from the same method and object as in InitMsg, so the two lists
    // have to be kept in step.
    Send::UnregisterMsg(SendType::UseItemChange, BroadcastCallBack::Of<&ShopWindow::OnUseItemChange>(this));
    Send::UnregisterMsg(SendType::UnLockItemSuccess, BroadcastCallBack::Of<&ShopWindow::OnUnLockItem>(this));
}

void ShopWindow::RefreshList() {
    if (timeWarp != nullptr) timeWarp->RefreshList();
    if (boost != nullptr) boost->RefreshList();
    // Comes after both refills, because the layout asks each group for the height of its present
    // content.
    LayoutGroups();
}

// With heights of 300 and 200 the first group sits at y = 0 and the second at -(300 + 28) = -328.
// The content becomes 328 + 200 + 28 = 556 tall, so one spacing also follows the last group. A
// missing group takes up no room, and x and width stay as the template set them.
void ShopWindow::LayoutGroups() {
    float top = 0.0f;
    for (ShopGroupView* group : {static_cast<ShopGroupView*>(timeWarp), static_cast<ShopGroupView*>(boost)}) {
        if (group == nullptr) continue;
        engine::RectTransform* rect = engine::RectTransform::Of(group->gameObject());
        if (rect == nullptr) continue;
        const float height = group->ContentHeight();
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -top});
        rect->SetSizeDelta({rect->sizeDelta().x, height});
        top += height + kGroupSpacing;
    }
    if (groupParent != nullptr) groupParent->SetSizeDelta({groupParent->sizeDelta().x, top});
}

void ShopWindow::OnCloseClick() {
    SoundMgr::Instance().PlaySound("click");
    WindowMgr::Instance().CloseWindow<ShopWindow>();
}

// The message's arguments are not needed, as the whole list is read afresh.
void ShopWindow::OnUseItemChange(const MsgArgs&) {
    RefreshList();
}

void ShopWindow::OnUnLockItem(const MsgArgs&) {
    RefreshList();
}
