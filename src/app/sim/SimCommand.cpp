/*
 * Runs the `sim` command: either one simulated game with its report, or a check against the pacing
 * targets. Parse turns the arguments into a SimCommandLine, and RunSim quiets the log and passes
 * the options to RunPacingCheck or RunSimulation. For a single run, the CSV, the milestones and
 * the plot come from the same result, the plot through an external script fed with files. The exit
 * status is 2 for a bad command line or targets file, 1 for a failed run, output or check, and 0
 * otherwise.
 */
#include "app/sim/SimCommand.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "app/sim/PacingCheck.h"
#include "app/sim/SimPolicy.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRun.h"
#include "engine/core/Log.h"

// POSIX leaves this declaration to the program. Spawn passes it on so that the child gets the same
// environment.
extern char** environ;

namespace app {
namespace {

namespace fs = std::filesystem;

// The pacing targets and the plotting script live in the source tree beside the assets.
const fs::path kSourceDir = fs::path(STACKWORKS_ASSET_DIR).parent_path();

// `run` holds a policy and a seed even when neither flag was typed. The two Given fields record
// that one was, because --check narrows its work only then.
struct SimCommandLine {
    SimRunOptions run;
    std::string csvPath;
    std::string plotPath;
    bool check = false;
    bool shortCheck = false;
    bool seedGiven = false;
    bool policyGiven = false;
    fs::path targets = kSourceDir / "tools" / "balance" / "pacing-targets.json";
};

// The whole text must be consumed, so "1.5h" fails. from_chars accepts "inf" and "nan", which
// isfinite then refuses.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// For an unsigned type from_chars takes no minus sign, so "-1" fails, as do empty text and a
// number beyond 64 bits.
bool ParseSeed(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A number above 0 and at most `most` for `flag`; false with `error` set otherwise.
bool ReadPositive(const std::string& flag, const std::string& v, double most, double& out,
                  std::string& error) {
    // `out` may already hold the refused number when the range test fails; that does no harm
    // because Parse then drops the whole command line.
    if (ParseDouble(v, out) && out > 0.0 && out <= most) return true;
    error = fmt::format("{} needs a number above 0 and at most {}, not \"{}\"", flag, most, v);
    return false;
}

// The flags that take a value.
constexpr std::string_view kValueFlags[] = {
    "--policy", "--days", "--hours",   "--seed",     "--dt",           "--sample",   "--csv",
    "--plot",   "--data", "--targets", "--diamonds", "--ads-per-hour", "--fill-rate"};

// Reads the value `v` of one of kValueFlags into the command line; false with `error` set when it does not
// fit.
bool ReadValue(const std::string& flag, const std::string& v, SimCommandLine& cl, std::string& error) {
    if (flag == "--policy") {
        // The policy built here only tests the name and is dropped at once; the run gets the name.
        if (!MakePolicy(v, 0)) {
            error = "--policy is one of active, engaged, casual, idle, not \"" + v + "\"";
            return false;
        }
        cl.run.policy = v;
        cl.policyGiven = true;
    } else if (flag == "--days" || flag == "--hours") {
        const bool days = flag == "--days";
        double span = 0.0;
        // Both spellings share a limit of one year, 365 days or 8760 hours. The result is kept in
        // seconds, so --days 2 becomes 172800.
        if (!ReadPositive(flag, v, days ? 365.0 : 24.0 * 365.0, span, error)) return false;
        cl.run.seconds = span * (days ? 86400.0 : 3600.0);
    } else if (flag == "--seed") {
        if (!ParseSeed(v, cl.run.setup.seed)) {
            error = "--seed needs a whole number of at least 0, not \"" + v + "\"";
            return false;
        }
        cl.seedGiven = true;
    } else if (flag == "--dt") {
        double dt = 0.0;
        if (!ReadPositive(flag, v, 1.0, dt, error)) return false;
        cl.run.dt = static_cast<float>(dt);
    } else if (flag == "--sample") {
        return ReadPositive(flag, v, 86400.0, cl.run.sampleEvery, error);
    } else if (flag == "--diamonds") {
        if (v != "player" && v != "boosts") {
            error = "--diamonds is player or boosts, not \"" + v + "\"";
            return false;
        }
        // Other words were refused above, so whatever is not "boosts" is "player".
        cl.run.diamonds = v == "boosts" ? DiamondUse::ShopBoosts : DiamondUse::Player;
    } else if (flag == "--ads-per-hour") {
        double limit = 0.0;
        if (!ReadPositive(flag, v, 3600.0, limit, error)) return false;
        // The cast drops the fraction, so 6.9 becomes 6.
        cl.run.params.adsPerHour = static_cast<int>(limit);
    } else if (flag == "--fill-rate") {
        double fill = 0.0;
        if (!ReadPositive(flag, v, 1.0, fill, error)) return false;
        // The setup takes the chance that an ad fails, so a fill rate of 0.9 is stored as about
        // 0.1.
        cl.run.setup.adFailRate = static_cast<float>(1.0 - fill);
    } else {  // a path
        // Parse lets through only names in kValueFlags, so the four path flags are what remains. A
        // flag added to that list without a branch of its own would end up here and be accepted
        // without effect.
        if (v.empty()) {
            error = flag + " needs a path";
            return false;
        }
        if (flag == "--csv") cl.csvPath = v;
        if (flag == "--plot") cl.plotPath = v;
        if (flag == "--data") cl.run.setup.assetRoot = v;
        if (flag == "--targets") cl.targets = v;
    }
    return true;
}

// Flags that each parse but do not go together.
bool CheckCombination(const SimCommandLine& cl, std::string& error) {
    if (cl.shortCheck && !cl.check) {
        error = "--short goes with --check";
        return false;
    }
    if (cl.check && (!cl.csvPath.empty() || !cl.plotPath.empty())) {
        error = "--check writes no --csv or --plot; run one policy for those";
        return false;
    }
    return true;
}

std::optional<SimCommandLine> Parse(const std::vector<std::string>& args, std::string& error) {
    SimCommandLine cl;
    // Set before the loop so that --days or --hours replaces it. When a flag is repeated, the last
    // one wins.
    cl.run.seconds = 86400.0;  // a day unless told
    // The last branch steps over a flag's value with ++i. The branch before it has to come first,
    // as it makes sure that there is a value to read.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--check") {
            cl.check = true;
        } else if (a == "--short") {
            cl.shortCheck = true;
        } else if (std::find(std::begin(kValueFlags), std::end(kValueFlags), a) == std::end(kValueFlags)) {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        } else if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        } else if (!ReadValue(a, args[++i], cl, error)) {
            return std::nullopt;
        }
    }
    // Checked once the arguments are all read, so --short may stand before --check.
    if (!CheckCombination(cl, error)) return std::nullopt;
    return cl;
}

// Runs a program with its arguments (no shell), waits for it, and returns its exit status.
int Spawn(const std::vector<std::string>& argv) {
    // These pointers lead into the strings of argv, which must stay unchanged until the spawn. The
    // list has to end with a null pointer, which is how the child finds its end.
    std::vector<char*> raw;
    for (const std::string& a : argv)
        raw.push_back(const_cast<char*>(a.c_str()));
    raw.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns its error number directly. Here 127 means the program could not be
    // started or waited for, and 128 that it ended without a normal exit, for example by a signal.
    if (posix_spawnp(&pid, raw[0], nullptr, nullptr, raw.data(), environ) != 0) return 127;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// `what` names the file's role in the error message. The stream is tested again after writing, so
// a failed open and a failed write end in the same message.
bool WriteFile(const fs::path& path, const std::string& what, const SimResult& result,
               void (*write)(const SimResult&, std::ostream&), std::ostream& err) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) write(result, out);
    if (!out) {
        err << "stackworks: sim: cannot write the " << what << " " << path.string() << "\n";
        return false;
    }
    return true;
}

// WriteFile closes each file on return, so the series and the marks are complete before the script
// starts.
bool Plot(const SimCommandLine& cl, const SimResult& result, std::ostream& err) {
    // The plot reads the series from the CSV; without --csv it goes beside the picture.
    const fs::path csv = cl.csvPath.empty() ? fs::path(cl.plotPath + ".csv") : fs::path(cl.csvPath);
    const fs::path marks = fs::path(cl.plotPath + ".marks.json");
    if (cl.csvPath.empty() && !WriteFile(csv, "series", result, WriteCsv, err)) return false;
    if (!WriteFile(marks, "marks", result, WriteMarks, err)) return false;
    const std::string title = fmt::format("{} player, seed {}", cl.run.policy, cl.run.setup.seed);
    const int status = Spawn(
        {(kSourceDir / "tools" / "plot-sim.sh").string(), csv.string(), marks.string(), cl.plotPath, title});
    std::error_code ignored;
    // Spawn has waited for the script, so its input files can go. They are removed before the
    // status is tested, so a failed plot clears them too; a CSV the user asked for stays.
    fs::remove(marks, ignored);
    if (cl.csvPath.empty()) fs::remove(csv, ignored);
    if (status != 0) {
        err << "stackworks: sim: the plot failed (tools/plot-sim.sh exit status " << status << ")\n";
        return false;
    }
    return true;
}

}  // namespace

// Printed for --help and after a bad command line. The defaults it names are plain text, so
// changing one in the code means changing it here as well.
const char* SimUsageText() {
    return "usage: stackworks sim [--policy active|engaged|casual|idle] [--days N | --hours N] [--seed N]\n"
           "                      [--csv FILE] [--plot FILE.png] [--diamonds player|boosts] [--dt SECONDS]\n"
           "                      [--sample SECONDS] [--data DIR] [--ads-per-hour N] [--fill-rate F]\n"
           "       stackworks sim --check [--short] [--targets FILE] [--policy P] [--seed N] [--data DIR]\n"
           "  plays the game's economy headless with a simulated player (default: active, 1 day, seed 1)\n"
           "  and prints its report; --diamonds boosts spends the active player's diamonds on the shop's\n"
           "  boosts; --ads-per-hour caps the active and engaged players' ads (6), --fill-rate is the ad\n"
           "  network's (0.9); --check runs every player on the targets' seeds (or the one given) and\n"
           "  compares them with the pacing targets\n";
}

int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help is recognised only as the first argument; further on, Parse reports it as unknown.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << SimUsageText();
        return 0;
    }
    std::string error;
    std::optional<SimCommandLine> cl = Parse(args, error);
    if (!cl) {
        err << "stackworks: sim: " << error << "\n" << SimUsageText();
        return 2;
    }
    // The game's own log lines would drown the report; errors still show.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // The destructor raises the console level again on each return below. It sets Info, not the
    // level found on entry.
    struct RestoreLog {
        ~RestoreLog() { engine::Log::SetConsoleLevel(engine::LogLevel::Info); }
    } restore;

    if (cl->check) {
        std::optional<PacingTargets> targets = LoadPacingTargets(cl->targets, error);
        if (!targets) {
            err << "stackworks: sim: " << error << "\n";
            return 2;
        }
        PacingCheckOptions options;
        // Copies the setup and step. RunPacingCheck overwrites policy, length and seed for each
        // run, so --days and --hours have no effect on a check.
        options.run = cl->run;
        // The short form leaves out targets with a horizon above one hour; 0 means no cap.
        options.horizonCap = cl->shortCheck ? 3600.0 : 0.0;
        // Copied only when typed, since the default seed would otherwise replace the list in the
        // targets file.
        if (cl->seedGiven) options.seeds = {cl->run.setup.seed};
        if (cl->policyGiven) options.onlyPolicy = cl->run.policy;
        return RunPacingCheck(*targets, options, out) ? 0 : 1;
    }

    engine::MemoryKeyValueStore store;
    const SimResult result = RunSimulation(cl->run, store);
    if (!result.ok) {
        err << "stackworks: sim: " << result.error << "\n";
        return 1;
    }
    // Has to come before Plot, which reads this file when --csv is given and writes no series of
    // its own.
    if (!cl->csvPath.empty() && !WriteFile(cl->csvPath, "series", result, WriteCsv, err)) return 1;
    PrintMilestones(result, out);
    // A day simulated in 2 s prints 43200 seconds per wall second. The tiny lower limit keeps a
    // measured time of 0 from dividing by zero.
    out << fmt::format("sim: {} player, {} simulated in {:.1f} s: {:.0f} simulated seconds per wall second\n",
                       cl->run.policy, DurationText(result.simulated), result.wallSeconds,
                       result.simulated / std::max(result.wallSeconds, 1e-9));
    // Comes last, so a failed plot still leaves the printed report and changes only the exit
    // status.
    if (!cl->plotPath.empty() && !Plot(*cl, result, err)) return 1;
    return 0;
}

}  // namespace app
