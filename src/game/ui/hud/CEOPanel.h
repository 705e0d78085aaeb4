#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "game/foundation/MsgArgs.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
}  // namespace engine

class CEOInfo;

// One row of the CEO column: the hired CEO's portrait; a tap opens that CEO's card.
class CEOPanelBtnView {
public:
    static constexpr std::string_view kBtnClickPath = "BtnCeo";
    static constexpr std::string_view kImgIconPath = "BtnCeo/Image";

    // The row and its button live as long as the window that owns this view.
    explicit CEOPanelBtnView(engine::GameObject& row);
    CEOPanelBtnView(const CEOPanelBtnView&) = delete;
    CEOPanelBtnView& operator=(const CEOPanelBtnView&) = delete;

    engine::GameObject* go = nullptr;
    engine::Button* btnClick = nullptr;
    engine::Image* imgIcon = nullptr;
    CEOInfo* info = nullptr;

    // Shows the row for this CEO.
    void SetData(CEOInfo& _info);
    // Hides the row.
    void Clear();
    void OnClick();
};

// The column of hired CEOs on the left of the main screen, under the button that opens the CEO list. Rows
// are copies of a hidden template row, made on demand and reused; the list never shrinks.
class CEOPanel {
public:
    static constexpr std::string_view kBtnCEOPath = "Ceo00/BtnCeo";
    static constexpr std::string_view kTemplateRowName = "Ceo00 (1)";

    engine::GameObject* root = nullptr;  // the panel's own object ("Root/LeftPanel/CEO")
    engine::Button* btnCEO = nullptr;
    engine::GameObject* templateRow = nullptr;
    std::vector<std::unique_ptr<CEOPanelBtnView>> viewList;
    int ceoCount = 0;
    engine::GridLayoutGroup* gridLayout = nullptr;

    void InitCtrl(engine::GameObject* panel);
    void OnPreOpen() { RefreshList(); }
    void OnOpen() {}
    void InitMsg();
    void ClearMsg();
    // The bus half of ClearMsg alone, for a panel whose controls are already gone.
    void ClearBus();

    // One row per hired CEO, in the CEO list's order; rows beyond are hidden.
    void RefreshList();
    void CEOUpgrade(const MsgArgs& objs);
    void OnBtnCEOClick();
    // Where the row after the last one sits: the panel's anchored position lowered by one row height per
    // row shown, plus one for the CEO list button.
    glm::vec3 GetBottomPos() const;
};
