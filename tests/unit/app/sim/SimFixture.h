#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace sim_test {

namespace fs = std::filesystem;

// An asset folder for the simulator: the shipped assets, with some design tables replaced. Everything but
// the tables is linked, the tables are copied, and `tables` maps a table name ("floor") to its new text.
class FixtureAssets {
public:
    explicit FixtureAssets(const std::map<std::string, std::string>& tables) {
        const fs::path shipped = STACKWORKS_ASSET_DIR;
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() == "refdata") continue;
            fs::create_symlink(entry.path(), root() / entry.path().filename());
        }
        fs::create_directories(root() / "refdata");
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "refdata"))
            fs::copy_file(entry.path(), root() / "refdata" / entry.path().filename());
        for (const auto& [name, text] : tables) {
            std::ofstream out(root() / "refdata" / (name + ".txt"), std::ios::trunc);
            out << text;
        }
    }

    fs::path root() const { return m_dir.path(); }

    // A shipped table's text with every line after the two header lines passed through `edit`.
    static std::string EditedTable(const std::string& name,
                                   const std::function<std::string(const std::string&)>& edit) {
        std::ifstream in(fs::path(STACKWORKS_ASSET_DIR) / "refdata" / (name + ".txt"));
        std::stringstream out;
        std::string line;
        for (int n = 0; std::getline(in, line); ++n)
            out << (n < 2 ? line : edit(line)) << '\n';
        return out.str();
    }

private:
    test_support::TempDir m_dir;
};

// One world of one factory with three floors, no building times.
inline std::map<std::string, std::string> SmallWorld() {
    return {
        {"world", "Worlds\nIndex\tMapName\tStartFactory\tEndFactory\n101\tTest Town\t1\t1\n"},
        {"floor",
         "Floors\nFloorID\tFactory\tGrindRate\tUnlockTime\tProductType\tProductID\n"
         "1\t1\t1\t0\tEmoji\t1\n2\t1\t2\t0\tEmoji\t2\n3\t1\t2\t0\tEmoji\t3\n"},
    };
}

}  // namespace sim_test
