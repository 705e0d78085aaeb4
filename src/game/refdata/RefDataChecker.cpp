/*
 * Loads a folder of data tables through the game's own loader and reports what is wrong with them.
 * A list of rules ties each table to its record class, key and columns. Check first loads every
 * table with the text source redirected and the log captured, then goes over the kept text and
 * parsed rows for faults the loader tolerates. Both passes share one DataCheckContext, which holds
 * the tables and gathers problems and notes. Loading fills the game's shared record caches, so a
 * check replaces what they held.
 */
#include "game/refdata/RefDataChecker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/DataCheckContext.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefEnums.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefFloorColor.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefMission.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"
#include "game/refdata/RefUnits.h"
#include "game/refdata/RefWorld.h"

namespace {

enum class CellKind { Int, Float, Bool, Text, Enum };

// One column a record class reads: its name and what each cell must hold.
struct ColumnRule {
    std::string_view name;
    CellKind kind;
    // Both are filled in by EnumColumn. CheckCell calls isMember without a null test, so an Enum
    // rule must not be written by hand without it.
    std::string_view enumName = {};
    bool (*isMember)(std::string_view) = nullptr;
};

template <NamedEnum E>
bool IsMember(std::string_view text) {
    const std::optional<E> value = ref_cells::ParseEnumCell<E>(text);
    // ParseEnumCell accepts a number even when no member has it, so the second test is what
    // refuses, say, 99 in an enumeration that ends at 5.
    return value && EnumMemberName(*value).has_value();
}

template <NamedEnum E>
ColumnRule EnumColumn(std::string_view name) {
    // The function pointer hides the enumeration type, which lets columns of different
    // enumerations sit in one vector.
    return ColumnRule{name, CellKind::Enum, engine::PlainTypeName<E>(), &IsMember<E>};
}

// What one table must hold: its key column and the columns its record class reads.
struct TableRule {
    std::string name;
    std::string_view key;
    std::vector<ColumnRule> columns;
    // Loads the table into its record cache the way the game does, keeping the parsed rows.
    void (*load)(DataCheckContext::Table& table);
};

template <class Record>
void LoadTable(DataCheckContext::Table& table) {
    // The callback fills the caller's table in place. A null resource marks the table as missing
    // but still goes through LoadTable, so parsed is set either way.
    RefDataText::Load_RefData(Record::TableName(), [&table](const TextResource* resource) {
        table.present = resource != nullptr;
        if (resource) table.text = resource->text;
        table.parsed = D2TableMgr::LoadTable(resource, 2, 3);
        // Fills the record cache from the rows just parsed, so the loader's complaints about cells
        // are logged while the sink is listening.
        D2TableMgr::LoadByTable(Record::cacheMap, table.parsed);
    });
}

template <class Record>
TableRule RuleFor(std::string_view key, std::vector<ColumnRule> columns) {
    // Taking LoadTable's address for this record gives every rule the same plain type, whatever
    // its record class.
    return TableRule{Record::TableName(), key, std::move(columns), &LoadTable<Record>};
}

// The columns every record class reads, in the game's load order.
std::vector<TableRule> TableRules() {
    using K = CellKind;
    // Keep each list in step with the record's LoadByLine: a column that is read there but left
    // out here is reported as one the game does not read, and its cells go unchecked. The order
    // here is also the order of the column and key checks.
    return {
        RuleFor<RefShop>("ItemId", {{"ItemId", K::Int},
                                    EnumColumn<UnLockType>("UnLockType"),
                                    EnumColumn<ItemType>("ItemType"),
                                    {"Param", K::Int},
                                    {"Value", K::Int},
                                    {"Desc", K::Text}}),
        RuleFor<RefUnits>("UnitsID", {{"UnitsID", K::Int}, {"Part", K::Text}}),
        RuleFor<RefWorld>(
            "Index",
            {{"Index", K::Int}, {"MapName", K::Text}, {"StartFactory", K::Int}, {"EndFactory", K::Int}}),
        RuleFor<RefMap>("Index", {{"Index", K::Int}, {"MapName", K::Text}, {"ShowZoo", K::Bool}}),
        RuleFor<RefFloor>("FloorID", {{"FloorID", K::Int},
                                      {"Factory", K::Int},
                                      {"GrindRate", K::Int},
                                      {"UnlockTime", K::Int},
                                      EnumColumn<ProductType>("ProductType"),
                                      {"ProductID", K::Int}}),
        RuleFor<RefProduceSpeed>("Lv", {{"Lv", K::Int}, {"Speed", K::Float}}),
        RuleFor<RefSpin>("Index", {{"Index", K::Int},
                                   EnumColumn<RewardType>("RewardType"),
                                   {"Value", K::Int},
                                   {"Probability", K::Int}}),
        RuleFor<RefMission>("MissionId", {{"MissionId", K::Int},
                                          EnumColumn<MissionType>("MissionType"),
                                          EnumColumn<MissionMethod>("MissionMethod"),
                                          {"FactorId", K::Int},
                                          {"Condition", K::Int},
                                          {"Desc", K::Text},
                                          EnumColumn<RewardType>("RewardType"),
                                          {"RewardValue", K::Int}}),
        RuleFor<RefCEO>("Index", {{"Index", K::Int},
                                  {"Name", K::Text},
                                  {"Skills", K::Text},
                                  {"Probability", K::Int},
                                  {"Cost", K::Int},
                                  {"Icon", K::Text},
                                  {"Desc", K::Text}}),
        RuleFor<RefCEOSkill>("Index", {{"Index", K::Int},
                                       EnumColumn<CEOSkillType>("CEOSkillType"),
                                       {"Desc", K::Text},
                                       {"Add", K::Float}}),
        RuleFor<RefBoost>("Index", {{"Index", K::Int},
                                    EnumColumn<BoostType>("BoostType"),
                                    {"Multiple", K::Float},
                                    {"Time", K::Int},
                                    {"IconStr", K::Text}}),
        RuleFor<RefFloorColor>("FloorID", {{"FloorID", K::Int},
                                           {"Factory", K::Int},
                                           {"ColorA", K::Text},
                                           {"ColorB", K::Text},
                                           EnumColumn<ProductType>("ProductType"),
                                           {"ProductID", K::Int}}),
        RuleFor<RefSign>("Day",
                         {{"Day", K::Int}, EnumColumn<RewardType>("RewardType"), {"RewardNum", K::Int}}),
        RuleFor<RefTask>("TaskId",
                         {{"TaskId", K::Int}, EnumColumn<TaskType>("TaskType"), {"Condition", K::Int}}),
    };
}

// Collects the loader's log lines, tagged with the table being loaded.
class TableLogSink : public engine::LogSink {
public:
    // The log keeps this object's address until the destructor removes it. Copying is deleted
    // because a copy would never be added, yet its destructor would still remove a sink.
    explicit TableLogSink(DataCheckReport& report) : m_report(report) { engine::Log::AddSink(this); }
    ~TableLogSink() override { engine::Log::RemoveSink(this); }
    TableLogSink(const TableLogSink&) = delete;
    TableLogSink& operator=(const TableLogSink&) = delete;

    // Call before each load; messages carry the last name set.
    void SetTable(std::string table) { m_table = std::move(table); }
    void Write(engine::LogLevel level, std::string_view text) override {
        const char* tag = level == engine::LogLevel::Error     ? "[error] "
                          : level == engine::LogLevel::Warning ? "[warning] "
                                                               : "";
        // An error while loading a table named boost is stored as "boost.txt: [error] " and the
        // text. Levels other than error and warning get no tag.
        m_report.messages.push_back(m_table + ".txt: " + tag + std::string(text));
        if (level == engine::LogLevel::Error) ++m_report.loggedErrors;
    }

private:
    DataCheckReport& m_report;
    std::string m_table;
};

// Reads the tables from one folder while it lives, and restores the game's text source afterwards. The
// folder is an asset folder (holding refdata/) or a folder of table files.
class FolderSource {
public:
    // The current source is saved in the initializer list, before the body replaces it; the
    // destructor puts it back even when loading throws.
    explicit FolderSource(const std::filesystem::path& dir) : m_saved(RefDataText::GetSource()) {
        std::error_code error;
        // With the error_code overload a folder that cannot be examined gives false instead of an
        // exception.
        const bool assetFolder = std::filesystem::is_directory(dir / "refdata", error);
        // Captures by value because the source is called after this constructor returns, when the
        // reference dir may no longer be valid.
        RefDataText::SetSource([dir, assetFolder](std::string_view logicalPath) {
            constexpr std::string_view kPrefix = "refdata/";
            if (assetFolder || logicalPath.substr(0, kPrefix.size()) != kPrefix) {
                return RefDataText::ReadFile(dir, logicalPath);
            }
            // In a bare table folder "refdata/boost.txt" is read as "boost.txt"; an asset folder
            // keeps the full path.
            return RefDataText::ReadFile(dir, logicalPath.substr(kPrefix.size()));
        });
    }
    ~FolderSource() { RefDataText::SetSource(m_saved); }
    FolderSource(const FolderSource&) = delete;
    FolderSource& operator=(const FolderSource&) = delete;

private:
    RefDataText::Source m_saved;
};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Adds at most one problem per cell, using the ref_cells parsers that the record getters use, so
// both agree on what converts.
void CheckCell(DataCheckContext& context, const TableRule& rule, const ColumnRule& column,
               std::string_view cell, int line) {
    if (column.kind == CellKind::Text) return;
    // Only a cell with no characters counts as empty; one holding just blanks goes on to its
    // type's parser.
    if (cell.empty()) {
        context.Add(rule.name, line, std::string(column.name), "empty cell (reads as zero)");
        return;
    }
    switch (column.kind) {
        case CellKind::Int:
            if (!ref_cells::ParseInt(cell)) {
                context.Add(rule.name, line, std::string(column.name),
                            Quoted(cell) + " is not a whole number (reads as 0)");
            }
            break;
        case CellKind::Float: {
            const std::optional<float> value = ref_cells::ParseFloat(cell);
            // The finite test is needed because ParseFloat returns infinity for a number too
            // large, such as 1e39, rather than nothing.
            if (!value || !std::isfinite(*value)) {
                context.Add(rule.name, line, std::string(column.name),
                            Quoted(cell) + " is not a finite number");
            }
            break;
        }
        case CellKind::Bool:
            if (!ref_cells::ParseBool(cell)) {
                context.Add(rule.name, line, std::string(column.name),
                            Quoted(cell) + " is not true or false");
            }
            break;
        case CellKind::Enum:
            if (!column.isMember(cell)) {
                context.Add(rule.name, line, std::string(column.name),
                            Quoted(cell) + " is no " + std::string(column.enumName) + " member");
            }
            break;
        // Already handled by the return at the top; listed so that the switch covers every kind.
        case CellKind::Text:
            break;
    }
}

bool WellFormedName(const std::string& name) {
    // The casts matter: passing a negative char to isalpha or isalnum is undefined, and bytes of
    // non-ASCII text can be negative.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// What the loader reads past without a word: Windows line ends, column names it does not know or that are
// not names at all, and rows with more cells than the field line names.
void CheckShape(DataCheckContext& context, const TableRule& rule, const TableFields& fields,
                std::string_view text) {
    // One CRLF anywhere is enough, and it gives a note for the messages, not a problem.
    if (text.find("\r\n") != std::string_view::npos) {
        context.notes().push_back(
            rule.name +
            ".txt: [note] the lines end in CRLF (Windows line ends); the game reads them "
            "as LF, but an editor may not show a blank line as empty");
    }
    for (const std::string& name : fields.names()) {
        if (!WellFormedName(name)) {
            context.Add(rule.name, 2, name, "malformed column name (letters, digits and _ only, no blanks)");
            // A malformed name is reported once, without a second report that the game does not
            // read it.
            continue;
        }
        const bool known = std::any_of(rule.columns.begin(), rule.columns.end(),
                                       [&](const ColumnRule& column) { return column.name == name; });
        if (!known) context.Add(rule.name, 2, name, "the game reads no such column (a misspelt name?)");
    }
    int line = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        // Steps over the line feed; a last line without one takes all the remaining text and ends
        // the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Empty lines are dropped before lines are counted, as the parser does.
        if (row.empty()) continue;
        // The '\r' is removed only after counting, so a line holding nothing else still has a
        // number.
        ++line;
        if (row.back() == '\r') row.remove_suffix(1);
        if (line < 3) continue;
        // Cells are one more than tabs: three tabs make four cells, even if some are empty. The
        // comparison uses names(), repeats included, because a repeated name still takes up a
        // column.
        const size_t cells = static_cast<size_t>(std::count(row.begin(), row.end(), '\t')) + 1;
        if (cells > fields.names().size()) {
            context.Add(rule.name, line, "",
                        std::to_string(cells) + " cells, but the field line names " +
                            std::to_string(fields.names().size()) + " columns; the extra cells are not read");
        }
    }
}

// Missing columns, cells that do not read as their type, and record keys given twice.
void CheckColumnsAndKeys(DataCheckContext& context, const TableRule& rule) {
    const DataCheckContext::Table& table = context.table(rule.name);
    if (!table.present) {
        context.Add(rule.name, 0, "", "table missing");
        return;
    }
    const TableFields* fields = table.parsed.fields();
    if (!fields) {
        context.Add(rule.name, 2, "", "no field line");
        return;
    }
    // Only columns found in the field line go in here, which is why the cell loop below may
    // dereference Find's result without a test.
    std::vector<const ColumnRule*> present;
    for (const ColumnRule& column : rule.columns) {
        if (fields->Find(column.name) < 0) {
            context.Add(rule.name, 2, std::string(column.name), "column missing");
        } else {
            present.push_back(&column);
        }
    }
    for (size_t i = 0; i < fields->names().size(); ++i) {
        // Compares each name with those before it, so a name given three times is reported three
        // times, once per pair.
        for (size_t j = 0; j < i; ++j) {
            if (fields->names()[i] == fields->names()[j]) {
                context.Add(rule.name, 2, fields->names()[i], "column given twice (the later one is read)");
            }
        }
    }
    // Does not return: the field line and the raw text can still be checked without rows.
    if (table.parsed.empty()) context.Add(rule.name, 0, "", "no rows");
    CheckShape(context, rule, *fields, table.text);

    // Maps each numeric key to the line where it first appeared. ParsedTable tells rows apart by
    // the raw text of their first cell, so "7" and "+7" can both be rows there and still collide
    // here as 7.
    std::map<int, int> keyLines;
    for (const ParsedTable::Entry& entry : table.parsed) {
        for (const ColumnRule* column : present) {
            CheckCell(context, rule, *column, *entry.row.Find(column->name), entry.fileLine);
        }
        const std::string* keyText = entry.row.Find(rule.key);
        if (!keyText) continue;
        const std::optional<int> key = ref_cells::ParseInt(*keyText);
        if (!key) continue;  // reported as a cell above
        auto [it, added] = keyLines.emplace(*key, entry.fileLine);
        if (!added) {
            context.Add(rule.name, entry.fileLine, std::string(rule.key),
                        "duplicate key " + std::to_string(*key) + " (first on line " +
                            std::to_string(it->second) + "; this later row replaces it)");
        }
    }
}

}  // namespace

// Looks for a fixed fragment in the message and returns the gloss of the first that matches, or
// empty text if none does. The fragments must stay equal to the loader's wording:
// RefBase::LogBadCell writes the first, RefBase::GetEnum the third.
std::string ExplainInEnglish(std::string_view message) {
    // The loader's texts are fixed (players' logs quote them); the report says what each means.
    struct Gloss {
        std::string_view marker;
        std::string_view english;
    };
    constexpr Gloss kGlosses[] = {
        {"数据填写错误", "a cell on that line and column does not read as its column's type; the row gets 0"},
        {"这是一个空行", "a line with fewer than two cells: it is skipped"},
        {"枚举不存在", "the column names no member of its enumeration; the row gets the default member"},
    };
    for (const Gloss& gloss : kGlosses) {
        if (message.find(gloss.marker) != std::string_view::npos) return std::string(gloss.english);
    }
    return {};
}

// Gives "boost.txt:7: Time: empty cell (reads as zero)" for a cell, and "boost.txt: no rows" when
// line is 0 and column is empty.
std::string DataProblem::ToString() const {
    std::string text = table + ".txt:";
    if (line > 0) text += std::to_string(line) + ":";
    text += " ";
    if (!column.empty()) text += column + ": ";
    return text + what;
}

// Loads all tables before checking any, then gathers the results into one report. The caches still
// hold this folder's records on return.
DataCheckReport RefDataChecker::Check(const std::filesystem::path& dir) {
    DataCheckReport report;
    DataCheckContext context;
    const std::vector<TableRule> rules = TableRules();
    // Must come before loading, which adds to the shared caches: records of an earlier data set
    // would otherwise remain among the new ones.
    RefDataMgr::ClearAll();
    {
        // The block limits the redirection to loading. At its end the sink is removed first and
        // the game's source restored second, so the checks below run with neither in place.
        FolderSource source(dir);
        TableLogSink sink(report);
        for (const TableRule& rule : rules) {
            sink.SetTable(rule.name);
            rule.load(context.table(rule.name));
        }
    }
    for (const TableRule& rule : rules)
        CheckColumnsAndKeys(context, rule);
    // Comes once every table is loaded and before the problems are moved out, so anything it adds
    // to the context reaches the report.
    CheckDataRules(context);
    report.problems = std::move(context.problems());
    // Notes follow the captured log lines in messages and do not count as logged errors.
    for (std::string& note : context.notes())
        report.messages.push_back(std::move(note));
    return report;
}
