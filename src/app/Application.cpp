#include "app/Application.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CheckData.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/data/SavePath.h"
#include "engine/data/SqliteKeyValueStore.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

}  // namespace

int RunApplication(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<CommandLine> cl = ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "stackworks: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (cl->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (cl->command == "check-data") return RunCheckData(cl->commandArgs, std::cout, std::cerr);
    if (!cl->headless) {
        std::fputs("stackworks: this build has no window backend yet; run it with --headless\n", stderr);
        return 2;
    }

    // Installed before anything is written: a stop request at any point takes the quit path.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    const std::filesystem::path savePath =
        cl->savePath.empty() ? engine::DefaultSavePath() : std::filesystem::path(cl->savePath);
    engine::SqliteKeyValueStore::OpenResult opened = engine::SqliteKeyValueStore::Open(savePath);
    if (!opened.store) {
        std::fprintf(stderr, "stackworks: cannot use the save at %s: %s\n", savePath.c_str(),
                     opened.error.c_str());
        return 1;
    }
    engine::Log::Info("save: {}", savePath.string());

    GameSession session(*opened.store);
    session.RunHeadless(cl->frames, cl->dt, [] { return g_stopSignal != 0; });
    session.Quit();
    return 0;
}

}  // namespace app
