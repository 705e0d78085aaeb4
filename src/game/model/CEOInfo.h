#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/refdata/GameRules.h"

class RefCEO;
class RefCEOSkill;

// One CEO of the table: its level (0 = not hired, GameRules::kMaxCeoLevel at most) and its skills.
class CEOInfo {
public:
    explicit CEOInfo(const RefCEO& _refCEO);

    const RefCEO& refCEO;
    std::vector<const RefCEOSkill*> skillList;  // in the order of the row's Skills text

    int Lv() const { return m_lv; }
    // Persists under "CEOLv_" + Index. No message.
    void SetLv(int value);

    // Diamonds for the next level: Cost + 2 × level − 2.
    double GetCost() const;
    bool CanUpgrade() const;
    bool IsMax() const { return m_lv >= GameRules::kMaxCeoLevel; }
    // Without `free`, refused when unaffordable, else paid by a direct diamond write. Sends CEOUpgrade.
    void Upgrade(bool free);
    float GetSkillAddition(const RefCEOSkill& refSkill) const;

private:
    std::string LevelKey() const;

    int m_lv = 0;
};
