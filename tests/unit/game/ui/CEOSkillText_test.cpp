/*
 * Checks the text built from a CEO's skills and level: each description has its {0} replaced by
 * the skill's Add times the level, with a sign, and several skills are joined by line breaks.
 * LocalSave is pointed at an in-memory store for the whole test.
 */
#include "game/ui/views/CEOSkillText.h"

#include <gtest/gtest.h>

#include "engine/data/MemoryKeyValueStore.h"
#include "game/foundation/LocalSave.h"
#include "game/model/CEOInfo.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"

namespace {

RefCEOSkill Skill(CEOSkillType type, float add, const char* desc) {
    RefCEOSkill skill;
    skill.CEOSkillType = type;
    skill.Add = add;
    skill.Desc = desc;
    return skill;
}

TEST(CEOSkillText, FillsEachSkillWithItsAdditionAtTheLevel) {
    engine::MemoryKeyValueStore store;
    LocalSave::SetStore(&store);
    RefCEO row;
    row.Index = 99;
    struct Case {
        RefCEOSkill skill;
        int lv;
        const char* text;
    };
    // Percent skills are scaled by 100 and minutes are not: 0.5 x 2 gives +100%, 30 x 2 gives +60
    // min, -0.02 x 5 gives -10%. At level 0 a negative addition must read +0%, not -0%.
    const Case cases[] = {
        {Skill(CEOSkillType::Profits, 0.5f, "Profits {0}%"), 2, "Profits +100%"},
        {Skill(CEOSkillType::AwayTime, 30.0f, "Offline time {0} min"), 2, "Offline time +60 min"},
        {Skill(CEOSkillType::UpgradePrice1, -0.02f, "Price {0}%"), 5, "Price -10%"},
        {Skill(CEOSkillType::Profits, 0.05f, "Profits {0}%"), 3, "Profits +15%"},
        {Skill(CEOSkillType::FloorTime, -0.03f, "Build time {0}%"), 0, "Build time +0%"},
    };
    for (const Case& c : cases) {
        CEOInfo info(row);
        // The list holds pointers, so the skills must outlive the info.
        info.skillList = {&c.skill};
        info.SetLv(c.lv);
        EXPECT_EQ(CEOSkillText(info), c.text);
    }
    const RefCEOSkill profits = Skill(CEOSkillType::Profits, 0.1f, "Profits {0}%");
    const RefCEOSkill away = Skill(CEOSkillType::AwayTime, 5.0f, "Offline time {0} min");
    CEOInfo both(row);
    both.skillList = {&profits, &away};
    both.SetLv(1);
    EXPECT_EQ(CEOSkillText(both), "Profits +10%\nOffline time +5 min")
        << "one line per skill, no newline at the end";
    // The store is a local, so LocalSave must let go of it before it is destroyed.
    LocalSave::SetStore(nullptr);
}

}  // namespace
