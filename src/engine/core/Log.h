#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// Receives every logged line. Tests install one to read what was logged.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The one log of the process: the console (through spdlog) plus any installed sinks.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    // Whether a line of this level goes anywhere (the console, the file or a sink): the formatting overloads
    // skip their work when it does not.
    static bool Takes(LogLevel level);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        if (Takes(LogLevel::Info)) Info(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        if (Takes(LogLevel::Warning)) Warning(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        if (Takes(LogLevel::Error)) Error(std::string_view(fmt::format(f, std::forward<A>(a)...)));
    }

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Lines below this level are not printed to the console (sinks still get them).
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
    // Prints nothing to the console, whatever its level (sinks and the file still get their lines).
    static void SetConsoleMuted(bool muted);
    // Fixed log texts that are not English (or not plain about the file) keep their words; on the console
    // and in the file, the gloss's answer for a line follows it in brackets. Empty: no gloss for that line.
    using Gloss = std::string (*)(std::string_view text);
    static void SetGloss(Gloss gloss);

    // Also writes every line to a rotating log file: at most `files` files of `maxBytes` each (path, then
    // path's stem + ".1" + extension, ...). Replaces an earlier file. False with error set when it cannot.
    static bool OpenFile(const std::filesystem::path& path, size_t maxBytes, size_t files,
                         std::string& error);
    static void CloseFile();
    // Lines below this level are not written to the log file.
    static void SetFileLevel(LogLevel level);
};

struct LogRecord {
    LogLevel level;
    std::string text;
};

// Collects log lines while it lives; thread safe.
class LogCapture : public LogSink {
public:
    LogCapture() { Log::AddSink(this); }
    ~LogCapture() override { Log::RemoveSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    std::vector<LogRecord> Records() const;
    // Whether a line of this level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogRecord> m_records;
};

}  // namespace engine
