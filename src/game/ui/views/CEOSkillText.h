#pragma once

#include <string>

class CEOInfo;

// The skill lines of a CEO at its level, as the CEO list and the CEO card show them: each skill's Desc filled
// with "+" and its addition × level (× 100 for the percentage kinds), one line per skill.
std::string CEOSkillText(const CEOInfo& info);
