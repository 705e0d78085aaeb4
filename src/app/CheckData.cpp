/*
 * Settles on one folder, runs the data checker over it and turns the report into text and an exit
 * code. Complaints about the argument or folder go to err with code 2; findings go to out.
 */
#include "app/CheckData.h"

#include <filesystem>

#include "app/AssetRoot.h"
#include "engine/core/Log.h"
#include "game/refdata/RefDataChecker.h"

namespace app {

int RunCheckData(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() > 1) {
        err << "stackworks: check-data takes at most one folder\n";
        return 2;
    }
    std::string missing;
    const std::optional<std::filesystem::path> installed =
        args.empty() ? FindAssetRoot(missing) : std::nullopt;
    if (args.empty() && !installed) {
        err << "stackworks: check-data: " << missing << "\n";
        return 2;
    }
    // The dereference relies on the return above: with no argument, installed holds a value by
    // now.
    const std::filesystem::path dir = args.empty() ? *installed : std::filesystem::path(args[0]);
    std::error_code error;
    // The error_code overload makes a failed lookup count as "not a folder" instead of throwing.
    if (!std::filesystem::is_directory(dir, error)) {
        err << "stackworks: check-data: " << dir.string() << " is not a folder\n";
        return 2;
    }
    // The report carries every loader line; the console keeps only errors.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const DataCheckReport report = RefDataChecker::Check(dir);
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);

    for (const std::string& message : report.messages) {
        out << message;
        if (const std::string english = ExplainInEnglish(message); !english.empty())
            out << "  (" << english << ")";
        out << '\n';
    }
    for (const DataProblem& problem : report.problems)
        out << problem.ToString() << '\n';
    // Two problems and one logged error make 3 and exit code 1; printed messages add nothing by
    // themselves.
    const size_t count = report.problems.size() + static_cast<size_t>(report.loggedErrors);
    if (count == 0) {
        out << "check-data: " << dir.string() << ": no problems\n";
        return 0;
    }
    out << "check-data: " << dir.string() << ": " << count << (count == 1 ? " problem\n" : " problems\n");
    return 1;
}

}  // namespace app
