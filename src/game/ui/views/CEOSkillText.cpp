#include "game/ui/views/CEOSkillText.h"

#include <cmath>

#include "game/foundation/TextFormat.h"
#include "game/model/CEOInfo.h"
#include "game/refdata/RefCEOSkill.h"

std::string CEOSkillText(const CEOInfo& info) {
    std::string text;
    for (const RefCEOSkill* skill : info.skillList) {
        if (skill == nullptr) continue;
        float x = skill->Add * static_cast<float>(info.Lv());
        if (skill->CEOSkillType != CEOSkillType::AwayTime) x *= 100.0f;
        // Single precision leaves residue such as -9.999999 for -0.02 × 5 × 100; a percentage shows to a
        // thousandth at most.
        x = std::round(x * 1000.0f) / 1000.0f + 0.0f;  // + 0: a zero addition reads +0, never +-0
        const std::string value =
            x >= 0.0f ? "+" + TextFormat::Format("{0}", x) : TextFormat::Format("{0}", x);
        if (!text.empty()) text += "\n";
        text += TextFormat::Format(skill->Desc, {value});
    }
    return text;
}
