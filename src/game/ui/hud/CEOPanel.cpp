/*
 * Keeps one row of the main screen for each CEO whose level is above zero. RefreshList walks the
 * CEO list, fills existing rows, copies the template when it runs out and hides what is left over;
 * it runs before opening and again on each CEOUpgrade message. InitCtrl has to come first, because
 * the other steps use the controls it finds. The row count it stores also tells GetBottomPos where
 * the column ends.
 */
#include "game/ui/hud/CEOPanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/data/TemplateInstantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Send.h"
#include "game/foundation/Util.h"
#include "game/model/CEOInfo.h"
#include "game/model/CEOMgr.h"
#include "game/refdata/RefCEO.h"
#include "game/ui/core/WindowMgr.h"
#include "game/ui/hooks/HudOpeners.h"
#include "game/ui/windows/CEOWindow.h"

CEOPanelBtnView::CEOPanelBtnView(engine::GameObject& row) : go(&row) {
    btnClick = Util::GetChildControl<engine::Button>(&row, kBtnClickPath);
    imgIcon = Util::GetChildControl<engine::Image>(&row, kImgIconPath);
    if (btnClick != nullptr) btnClick->onClick.Add(this, [this] { OnClick(); });
}

void CEOPanelBtnView::SetData(CEOInfo& _info) {
    info = &_info;
    if (imgIcon != nullptr) imgIcon->SetSprite("Atlas/UI/" + _info.refCEO.Icon);
    if (go != nullptr) go->SetActive(true);
}

void CEOPanelBtnView::Clear() {
    if (go != nullptr) go->SetActive(false);
}

void CEOPanelBtnView::OnClick() {
    if (info != nullptr) HudOpeners::OpenCEOUpgrade(*info);
}

void CEOPanel::InitCtrl(engine::GameObject* panel) {
    root = panel;
    if (panel == nullptr) return;
    btnCEO = Util::GetChildControl<engine::Button>(panel, kBtnCEOPath);
    templateRow = panel->Find(kTemplateRowName);
    // The template is only a source for copies; SetData turns on the rows made from it.
    if (templateRow != nullptr) templateRow->SetActive(false);
    gridLayout = panel->GetComponent<engine::GridLayoutGroup>();
}

void CEOPanel::InitMsg() {
    if (btnCEO != nullptr) btnCEO->onClick.Add(this, [this] { OnBtnCEOClick(); });
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOPanel::CEOUpgrade>(this));
}

void CEOPanel::ClearMsg() {
    if (btnCEO != nullptr) btnCEO->onClick.RemoveOwner(this);
    ClearBus();
}

void CEOPanel::ClearBus() {
    // This names the same message, method and object as the registration in InitMsg, and the two
    // have to stay matched.
    Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOPanel::CEOUpgrade>(this));
}

void CEOPanel::RefreshList() {
    int count = 0;
    for (const auto& ceo : CEOMgr::Instance().infoList) {
        // Skipping without raising count leaves no gaps: levels 2, 0, 1 fill rows 0 and 1, named
        // "Ceo01" and "Ceo02".
        if (ceo->Lv() <= 0) continue;
        if (count >= static_cast<int>(viewList.size())) {
            if (templateRow == nullptr) break;
            engine::GameObject* copy = engine::Instantiate(*templateRow, templateRow->parent());
            if (copy == nullptr) break;
            // "Ceo01", "Ceo02", ...: each row has a path of its own for scripts.
            copy->SetName(fmt::format("Ceo{:02}", count + 1));
            viewList.push_back(std::make_unique<CEOPanelBtnView>(*copy));
        }
        viewList[count]->SetData(*ceo);
        ++count;
    }
    // Rows left from a longer earlier list are hidden but kept for reuse.
    for (size_t i = count; i < viewList.size(); ++i)
        viewList[i]->Clear();
    ceoCount = count;
}

void CEOPanel::CEOUpgrade(const MsgArgs&) {
    RefreshList();
}

void CEOPanel::OnBtnCEOClick() {
    WindowMgr::Instance().OpenWindow<CEOWindow>();
}

glm::vec3 CEOPanel::GetBottomPos() const {
    const engine::RectTransform* rt = root ? engine::RectTransform::Of(*root) : nullptr;
    if (rt == nullptr) return glm::vec3{0.0f};
    const glm::vec2 anchored = rt->anchoredPosition();
    float step = 0.0f;
    if (gridLayout != nullptr) step = gridLayout->cellSize().y + gridLayout->spacing().y;
    // With a step of 110, three rows and a panel at y = -50, the result is -50 - 110 * 4 = -490.
    // The count is the one from the last RefreshList.
    return {anchored.x, anchored.y - step * static_cast<float>(ceoCount + 1), 0.0f};
}
