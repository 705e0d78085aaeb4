/*
 * Keeps a process-wide pointer to the installed table and forwards lookups to it; the pointer is
 * not owned, so the table must stay alive while installed.
 */
#include "game/foundation/UnitTable.h"

namespace {
const IUnitTable* g_table = nullptr;
}  // namespace

void UnitTable::Install(const IUnitTable* table) {
    g_table = table;
}

const IUnitTable* UnitTable::Current() {
    return g_table;
}

int UnitTable::Count() {
    return g_table ? g_table->Count() : 0;
}

const std::string* UnitTable::Part(int unitsId) {
    return g_table ? g_table->Part(unitsId) : nullptr;
}

const std::string* ListUnitTable::Part(int unitsId) const {
    if (unitsId < 0 || unitsId >= Count()) return nullptr;
    return &m_parts[static_cast<size_t>(unitsId)];
}
