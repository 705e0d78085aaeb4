#pragma once

#include <string_view>

#include "game/foundation/Singleton.h"

// The wallet: gold (cash) and diamonds. Never refuses a change; callers test affordability first. Every
// write persists the balance as whole-number text and is announced on the bus.
class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    void Init();
    void Clear() {}

    double Gold() const { return m_gold; }
    // Persists, then sends GoldChange (change, new balance).
    void SetGold(double value);
    double Diamond() const { return m_diamond; }
    // Persists, then sends DiamondChange.
    void SetDiamond(double value);

    // Gold += value, then Earn (value > 0) or Spend (value < 0) mission progress.
    void AddCoin(double value);
    void AddDiamond(double value);

private:
    double m_gold = 0.0;
    double m_diamond = 0.0;
};
