/*
 * Sends each log line to stderr, to an optional rotating file and to the registered sinks. One
 * mutex guards the shared state, while an atomic holds the lowest level that some destination
 * takes, so an unwanted line is dropped without locking or formatting. Each change of a
 * destination recomputes that atomic before the mutex is released. Write escapes the text for
 * console and file but hands sinks the raw text. LogCapture is such a sink and keeps its records
 * under a mutex of its own.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <system_error>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;  // null until OpenFile
    spdlog::level::level_enum fileLevel = spdlog::level::info;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleMuted = false;
    Log::Gloss gloss = nullptr;
    // The lowest level anything takes (kNothing when nothing does); read without the mutex.
    std::atomic<int> lowestTaken{static_cast<int>(LogLevel::Info)};
    LogState() {
        console =
            std::make_shared<spdlog::logger>("stackworks", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        console->set_pattern("[%H:%M:%S.%e] [%l] %v");
        console->set_level(spdlog::level::info);
    }
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    // Reached only by a value outside the enum, which then counts as an error.
    return spdlog::level::err;
}

// One above the highest level, so the comparison in Takes fails even for Error (2 >= 3).
constexpr int kNothing = static_cast<int>(LogLevel::Error) + 1;

// Levels below info count as Info, the lowest LogLevel there is; critical falls to the default and
// counts as Error.
int FromSpd(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
        case spdlog::level::debug:
        case spdlog::level::info:
            return static_cast<int>(LogLevel::Info);
        case spdlog::level::warn:
            return static_cast<int>(LogLevel::Warning);
        case spdlog::level::off:
            return kNothing;
        default:
            return static_cast<int>(LogLevel::Error);
    }
}

// After any change of a destination; the caller holds the mutex.
void UpdateLowestTaken(LogState& s) {
    // With the console at Warning (1), a file at Info (0) and no sinks, the result is 0.
    int lowest = s.consoleMuted ? kNothing : static_cast<int>(s.consoleLevel);
    if (s.file) lowest = std::min(lowest, FromSpd(s.fileLevel));
    // Sinks have no level of their own, so a single one makes every line wanted.
    if (!s.sinks.empty()) lowest = static_cast<int>(LogLevel::Info);
    // Relaxed is enough as no other data is published through this value; the destinations
    // themselves are read under the mutex.
    s.lowestTaken.store(lowest, std::memory_order_relaxed);
    // The console filters for itself too: an Info line let through for a sink must not appear on a
    // console set to Warning.
    s.console->set_level(s.consoleMuted ? spdlog::level::off : ToSpd(s.consoleLevel));
}

}  // namespace

bool Log::Takes(LogLevel level) {
    return static_cast<int>(level) >= State().lowestTaken.load(std::memory_order_relaxed);
}

void Log::Write(LogLevel level, std::string_view text) {
    // The plain text overloads come here without a check of their own.
    if (!Takes(level)) return;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Logged values come from files and saves: on the terminal and in the file, one line each, and no byte
    // of them can steer the terminal. Sinks get the text as it was.
    std::string line = EscapeForTerminal(text);
    // The gloss is given the raw text, and its answer is escaped like the line itself. Info lines
    // are never glossed.
    if (s.gloss && level != LogLevel::Info) {
        if (const std::string english = s.gloss(text); !english.empty())
            line += "  (" + EscapeForTerminal(english) + ")";
    }
    // The line is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    s.console->log(ToSpd(level), "{}", line);
    if (s.file) s.file->log(ToSpd(level), "{}", line);
    // Sinks run with the mutex held, and it is not recursive: a sink must not log or add and
    // remove sinks from its Write.
    for (LogSink* sink : s.sinks)
        sink->Write(level, text);
}

void Log::AddSink(LogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A sink added twice is kept once, so it gets each line once and one RemoveSink is enough.
    if (std::find(s.sinks.begin(), s.sinks.end(), sink) == s.sinks.end()) s.sinks.push_back(sink);
    UpdateLowestTaken(s);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Write holds the same mutex while it calls sinks, so once this returns the sink is no longer
    // in use and may be destroyed.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
    UpdateLowestTaken(s);
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Kept apart from muting, so unmuting brings back the level set last, even one set while
    // muted.
    s.consoleLevel = level;
    UpdateLowestTaken(s);
}

LogLevel Log::ConsoleLevel() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.consoleLevel;
}

void Log::SetGloss(Gloss gloss) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.gloss = gloss;
}

void Log::SetConsoleMuted(bool muted) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleMuted = muted;
    UpdateLowestTaken(s);
}

bool Log::OpenFile(const std::filesystem::path& path, size_t maxBytes, size_t files, std::string& error) {
    // Missing folders are made 0700 here: spdlog would make them 0755.
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    // Collects missing folders from the innermost outwards and makes them in reverse. For
    // /a/b/c/x.log with only /a present, the list is /a/b/c, /a/b, and /a/b is made first.
    for (std::filesystem::path p = path.parent_path(); !p.empty() && !std::filesystem::exists(p, ec);
         p = p.parent_path()) {
        missing.push_back(p);
        // A root folder is its own parent, so without this the walk could go on forever.
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        ::mkdir(it->c_str(), 0700);
    std::shared_ptr<spdlog::logger> file;
    try {
        // The log holds paths and play data: the player's alone, like the save, each file as it is opened
        // (a log left by an older version and every file after a rotation too).
        spdlog::file_event_handlers owner;
        owner.after_open = [](const spdlog::filename_t&, std::FILE* opened) {
            ::fchmod(::fileno(opened), 0600);
        };
        // spdlog counts the rotated files beside the current one, hence files - 1: 3 gives the
        // path itself plus .1 and .2. Zero is treated like 1.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            path.string(), maxBytes, files > 0 ? files - 1 : 0, false, owner);
        file = std::make_shared<spdlog::logger>("stackworks-file", std::move(sink));
    } catch (const spdlog::spdlog_ex& e) {
        // The shared state has not been touched yet, so an earlier log file stays in use after a
        // failure.
        error = e.what();
        return false;
    }
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // Every line reaches the disk at once: the last lines before a crash are the ones wanted.
    file->flush_on(spdlog::level::info);
    // Locked only now, so other threads can go on logging while folders and file are opened.
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A level chosen before any file was open is remembered and applied here.
    file->set_level(s.fileLevel);
    s.file = std::move(file);
    UpdateLowestTaken(s);
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The file level stays stored for the next OpenFile.
    s.file.reset();
    UpdateLowestTaken(s);
}

void Log::SetFileLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.fileLevel = ToSpd(level);
    if (s.file) s.file->set_level(s.fileLevel);
    UpdateLowestTaken(s);
}

// Copies the text, since the view is only good during the call. The lock is needed although Log
// holds its own, as readers do not take that one.
void LogCapture::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(m_mutex);
    m_records.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads log.
std::vector<LogRecord> LogCapture::Records() const {
    std::lock_guard lock(m_mutex);
    return m_records;
}

// The level must match exactly, not as a minimum; an empty text matches any line of that level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_records.begin(), m_records.end(), [&](const LogRecord& r) {
        return r.level == level && r.text.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_records.begin(), m_records.end(),
                       [&](const LogRecord& r) { return r.text.find(text) != std::string::npos; });
}

// Counts this level alone: errors are not included in the count of warnings.
int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_records.begin(), m_records.end(),
                                          [&](const LogRecord& r) { return r.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
}

}  // namespace engine
