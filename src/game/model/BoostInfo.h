#pragma once

#include <string>
#include <string_view>

class BoostMgr;
class RefBoost;

// The player's stock of one boost item (one table row). Using items starts or extends the timer of the
// row's kind.
class BoostInfo {
public:
    // `owner` runs the timers that using items feeds.
    BoostInfo(const RefBoost& _ref, BoostMgr& owner);
    BoostInfo(const BoostInfo&) = delete;
    BoostInfo& operator=(const BoostInfo&) = delete;

    const RefBoost& refBoost;
    int index = 0;

    int BoostBackpack() const { return m_boostBackpack; }
    // Persists under "BoostBackpack_" + index, then sends BoostBackpackChange.
    void SetBoostBackpack(int value);

    // One more item in stock; `showTip` is for the caller's window and changes nothing here.
    void Add(bool showTip);
    // Takes `count` items from the stock and adds their time to the kind's timer. A stock that is too small
    // is logged as an error and changes nothing.
    void Use(int count);

private:
    std::string BackpackKey() const;

    BoostMgr* m_owner;
    int m_boostBackpack = 0;
};
