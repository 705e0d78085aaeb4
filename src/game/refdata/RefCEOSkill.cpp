/*
 * Fills one record; an empty CEOSkillType cell gives the enumeration's zero value without logging.
 */
#include "game/refdata/RefCEOSkill.h"

void RefCEOSkill::LoadByLine(const TableRow& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetInt("Index");
    CEOSkillType = GetEnum<::CEOSkillType>("CEOSkillType");
    Desc = GetString("Desc");
    Add = GetFloat("Add");
}
