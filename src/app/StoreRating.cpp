/*
 * Hands the configured rating address to the desktop's opener through a replaceable launcher. Show
 * tests the address before launching, and the default launcher starts the program without waiting
 * for it to end.
 */
#include "app/StoreRating.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace app {

StoreRating::StoreRating(std::string url, Launcher launcher)
    : m_url(std::move(url)), m_launcher(std::move(launcher)) {}

bool StoreRating::Show() const {
    if (m_url.empty()) return false;
    if (!IsOpenableUrl(m_url)) {
        engine::Log::Warning("store rating: the rating address is not an http(s) address; nothing opened");
        return false;
    }
    // Calling an empty std::function would throw, so it is tested first.
    if (!m_launcher || !m_launcher({"xdg-open", m_url})) {
        engine::Log::Warning("store rating: the desktop's URL opener could not be started");
        return false;
    }
    return true;
}

bool StoreRating::IsOpenableUrl(std::string_view url) {
    constexpr size_t kMaxLength = 2048;
    if (url.size() > kMaxLength) return false;
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web) return false;
    const size_t scheme = url.find("://") + 3;
    if (url.size() == scheme) return false;  // no host
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and count as blanks without
        // this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool StoreRating::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // posix_spawnp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reaped beside the game, so the opener never lingers as a zombie and the frame never waits for it.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace app
