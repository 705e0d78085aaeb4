#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One mistake in the design data.
struct DataProblem {
    std::string table;   // "floor"
    int line = 0;        // file line, 0 when the whole table is meant
    std::string column;  // empty when no single column is meant
    std::string what;

    // "floor.txt:14: FloorID: ..." (line and column left out when they are not known).
    std::string ToString() const;
};

struct DataCheckReport {
    // Everything the game's loader logged, as "<table>.txt: [level] text", in load order.
    std::vector<std::string> messages;
    // Errors among them; each is a mistake too.
    int loggedErrors = 0;
    std::vector<DataProblem> problems;

    bool Ok() const { return loggedErrors == 0 && problems.empty(); }
};

// An English gloss of one of the loader's fixed Chinese texts found in `message` ("" for any other), for
// readers of the check-data report.
std::string ExplainInEnglish(std::string_view message);

// Loads every design table of a folder with the game's own loader and checks what the loader cannot:
// keys, the shape of floors, factories and worlds, references between tables, value ranges, and that the
// unit suffixes cover the largest amount the game reaches. Leaves the record caches filled with that data.
class RefDataChecker {
public:
    // `dir` is an asset folder holding refdata/, or the refdata folder itself.
    static DataCheckReport Check(const std::filesystem::path& dir);
};
