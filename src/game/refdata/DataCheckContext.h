#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/refdata/ParsedTable.h"
#include "game/refdata/RefBase.h"
#include "game/refdata/RefDataChecker.h"

// What the checks of one run share: the parsed tables and the problems found so far.
class DataCheckContext {
public:
    struct Table {
        bool present = false;
        std::string text;  // the file as read
        ParsedTable parsed;
    };

    Table& table(const std::string& name) { return m_tables[name]; }
    const Table* Find(std::string_view name) const;

    void Add(std::string table, int line, std::string column, std::string what);
    // The file line of a loaded record: records count their rows from 3 in parsed order.
    int LineOf(std::string_view table, const RefBase& record) const;

    std::vector<DataProblem>& problems() { return m_problems; }
    // Worth telling but read as meant ("<table>.txt: [note] ..."), so not a mistake.
    std::vector<std::string>& notes() { return m_notes; }

private:
    std::map<std::string, Table, std::less<>> m_tables;
    std::vector<DataProblem> m_problems;
    std::vector<std::string> m_notes;
};

// The cross-table rules (RefDataRules.cpp), run once every table is loaded.
void CheckDataRules(DataCheckContext& context);
