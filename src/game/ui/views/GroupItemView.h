#pragma once

#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class BoostInfo;
class ShopItemInfo;

// One card of a shop group: what the item gives, its picture and the buy button with its price.
class GroupItemView {
public:
    static constexpr std::string_view kTxtTitlePath = "BG/txtCount";
    static constexpr std::string_view kImgIconPath = "BG/bg/icon (1)";
    static constexpr std::string_view kTxtMulPath = "BG/bg/txtMul";
    static constexpr std::string_view kButtonPath = "BG/btnBuy";
    static constexpr std::string_view kTxtCostPath = "BG/btnBuy/txtCount";
    // The diamond beside the price, shown only for items bought with diamonds.
    static constexpr std::string_view kImgCostIconPath = "BG/btnBuy/icon";
    // The buy button's face (optional): green for a price, blue while a task is under way, grey once paid.
    static constexpr std::string_view kImgFacePath = "BG/btnBuy/Face";

    GroupItemView() = default;
    virtual ~GroupItemView();
    GroupItemView(const GroupItemView&) = delete;
    GroupItemView& operator=(const GroupItemView&) = delete;

    engine::GameObject* go = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtMul = nullptr;
    engine::Button* button = nullptr;
    engine::Text* txtCost = nullptr;
    engine::GameObject* imgCostIcon = nullptr;
    engine::Image* imgFace = nullptr;
    ShopItemInfo* info = nullptr;

    // Finds the children and binds the buy button.
    virtual void Init(engine::GameObject& _go);
    virtual void SetData(ShopItemInfo& _info);
    virtual void Clear();
    virtual void Refresh() {}
    // Buys the item when it can be had; a diamond item the wallet cannot pay for says so.
    virtual void OnClick();

protected:
    // An item a completed task has already paid out: it is not sold again.
    bool Claimed() const;
    // The buy button's price: diamonds in decimal, "Done" for a paid-out task item, the task's progress or
    // the cash needed otherwise.
    void RefreshCost();
    // Buys when the condition holds; false (with the diamond tip where it applies) when it does not.
    bool TryBuy();
};

// A time warp: the cash of some hours of the current income, at once.
class TimeWarpView : public GroupItemView {
public:
    void SetData(ShopItemInfo& _info) override;
    void Refresh() override;
    void OnClick() override;
};

// A boost: its multiplier, started at once, and how long it runs.
class BoostView : public GroupItemView {
public:
    static constexpr std::string_view kTxtTimePath = "BG/bg/txtTime/Text";

    BoostInfo* boostInfo = nullptr;
    engine::Text* txtTime = nullptr;  // optional

    void Init(engine::GameObject& _go) override;
    void SetData(ShopItemInfo& _info) override;
    void Refresh() override;
};
