/*
 * Collects problems and looks up parsed tables for the data checks, mapping a record back to its
 * line.
 */
#include "game/refdata/DataCheckContext.h"

#include <iterator>
#include <utility>

const DataCheckContext::Table* DataCheckContext::Find(std::string_view name) const {
    // Unlike table(), this lookup does not create an entry for an unknown name.
    auto it = m_tables.find(name);
    return it == m_tables.end() ? nullptr : &it->second;
}

void DataCheckContext::Add(std::string table, int line, std::string column, std::string what) {
    m_problems.push_back(DataProblem{std::move(table), line, std::move(column), std::move(what)});
}

int DataCheckContext::LineOf(std::string_view table, const RefBase& record) const {
    const Table* found = Find(table);
    const int index = record.line - 3;
    if (!found || index < 0 || static_cast<size_t>(index) >= found->parsed.size()) return 0;
    return std::next(found->parsed.begin(), index)->fileLine;
}
